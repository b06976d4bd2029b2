// textglue's document conversions still to be built: each converts nothing and answers 0, the
// failure of every conversion, so a caller never takes an empty result for a converted one.
#include <cstdint>

extern "C" {

void* CreateRTFDPackageFromWordXML() { return nullptr; }
void* CreateRTFDPackageFromPDF() { return nullptr; }
void* CreateRTFDPackageFromHTML() { return nullptr; }
void* CreateRTFDPackageFromHTMLAndBase() { return nullptr; }
void* CreateRTFDPackageFromWebArchive() { return nullptr; }
void* CreateRTFDPackageFromWebArcData() { return nullptr; }
void* CreateRTFDPackageFromWordData() { return nullptr; }
void* CreateRawTextFromRTFData() { return nullptr; }
void* CreateHTMLFromRTFData() { return nullptr; }
void* CreateHTMLFromRTFDPackage() { return nullptr; }
void* CreateRTFDataFromHTML() { return nullptr; }
void* CreateRTFDataFromPDFData() { return nullptr; }
void* CreateRTFDataFromWordXMLData() { return nullptr; }
void* CreateWebArchiveFromRTFData() { return nullptr; }
void* CreateWebArchiveFromRTFDPackage() { return nullptr; }
void* CreateWordDataFromRTFDPackage() { return nullptr; }
void* CreateWordXMLFromRTFData() { return nullptr; }
void* CreateWordXMLFromRTFDPackage() { return nullptr; }

}  // extern "C"
