#pragma once
#include <string>
#include <string_view>

namespace pg {

// MD5 of the text's bytes as 32 lower-case hexadecimal characters.
std::string md5Hex(std::string_view text);

}  // namespace pg
