// A second process for the preference tests: reads or writes one value of a domain and syncs.
//   preferences_probe read <domain> <key>                       prints the value, "absent" when none
//   preferences_probe write <domain> <key> string|number|boolean|data <value>
// Values print as "<type>:<value>", data as hexadecimal digits.
#include "platform/core/preferences.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "read") {
    std::optional<PrefValue> value = PrefRead(argv[2], argv[3]);
    if (!value) {
      std::puts("absent");
    } else if (value->type == PrefType::string) {
      std::printf("string:%s\n", value->text.c_str());
    } else if (value->type == PrefType::number) {
      std::printf("number:%.17g\n", value->number);
    } else if (value->type == PrefType::boolean) {
      std::printf("boolean:%s\n", value->flag ? "true" : "false");
    } else {
      std::printf("data:");
      for (unsigned char c : value->data) std::printf("%02x", c);
      std::printf("\n");
    }
    return 0;
  }
  if (argc == 6 && std::string_view(argv[1]) == "write") {
    PrefValue value{};
    std::string_view type = argv[4];
    if (type == "string") {
      value.type = PrefType::string;
      value.text = argv[5];
    } else if (type == "number") {
      value.type = PrefType::number;
      value.number = std::strtod(argv[5], nullptr);
    } else if (type == "boolean") {
      value.type = PrefType::boolean;
      value.flag = std::string_view(argv[5]) == "true";
    } else {
      value.type = PrefType::data;
      value.data = argv[5];
    }
    return PrefWrite(argv[2], argv[3], value) && PrefSynchronize(argv[2]) ? 0 : 1;
  }
  std::fprintf(stderr, "usage: preferences_probe read <domain> <key> | write <domain> <key> <type> <value>\n");
  return 2;
}
