#pragma once
// Whether bytes are valid UTF-8: shortest forms only, no surrogates, nothing
// above U+10FFFF. The file check, the editor and the workbook writer all ask
// this one question.

#include <string_view>

namespace tarvosen {

bool IsValidUtf8(std::string_view bytes);

}  // namespace tarvosen
