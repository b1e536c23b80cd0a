# Turns a data file into a C++ source with its bytes: cmake -DINPUT= -DOUTPUT= -DNAME= -P this.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated at build time from ${INPUT}.\n#include <cstdint>\nnamespace trox {\nextern const uint8_t ${NAME}[] = {\n${bytes}\n};\nextern const uint32_t ${NAME}Size = ${byteCount};\n}  // namespace trox\n")
