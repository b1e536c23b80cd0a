// The notice of a window close that could not keep the unsaved model.
#pragma once

namespace trox {

constexpr int closeNoticeFirstRecord = 1095;
constexpr int closeNoticeLines = 3;

// Shows the notice (records 1095 to 1097 and the key prompt) over whatever screen is up,
// graphics or text, waits for a key and gives that screen back exactly as it was.
void showCloseNotice();

}  // namespace trox
