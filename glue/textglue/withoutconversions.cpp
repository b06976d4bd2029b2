// textglue's document conversions still to be built: each converts nothing and answers 0, the
// failure of every conversion, so a caller never takes an empty result for a converted one.
extern "C" {

void* CreateRTFDPackageFromWordXML() { return nullptr; }
void* CreateRTFDPackageFromWebArchive() { return nullptr; }
void* CreateRTFDPackageFromWebArcData() { return nullptr; }
void* CreateRTFDPackageFromWordData() { return nullptr; }
void* CreateRawTextFromWordData() { return nullptr; }
void* CreateRTFDataFromWordData() { return nullptr; }
void* CreateRTFDataFromWordXMLData() { return nullptr; }
void* CreateWebArchiveFromRTFData() { return nullptr; }
void* CreateWebArchiveFromRTFDPackage() { return nullptr; }
void* CreateWordDataFromRTFData() { return nullptr; }
void* CreateWordDataFromRTFDPackage() { return nullptr; }
void* CreateWordXMLFromRTFData() { return nullptr; }
void* CreateWordXMLFromRTFDPackage() { return nullptr; }

}  // extern "C"
