// The program's fixed Russian texts are written in UTF-8 in the source; this turns them into
// the CP866 bytes that the screens and the message file use.
#pragma once

#include <string>
#include <string_view>

namespace trox {

// CP866 of a UTF-8 text; a character CP866 lacks becomes "?".
std::string cp866(std::string_view utf8);

}  // namespace trox
