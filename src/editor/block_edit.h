// F4: picking a block with Left and Right, deleting it with Del, editing it with Enter.
#pragma once

namespace trox {

void blockEdit();

}  // namespace trox
