// libFuzzer target for the XML reader: any bytes are lexed and built, and a
// tree that builds is written out again through the serializer and the debug text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/basicxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BasicXml xml;
    if (xml.parse(std::string(reinterpret_cast<const char*>(data), size)) && xml.tokenize()) {
        BasicXml again;
        if (again.parse(xml.getXML())) {
            again.tokenize();
        }
        static_cast<void>(xml.toString());
    }
    return 0;
}
