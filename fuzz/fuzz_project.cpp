// libFuzzer target for the project reader: any bytes are read into a document
// description; a description that loads is written out again, and that file
// must load too and give back the same layers, frames, spans and tweens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "io/projectfilewriter.h"
#include "io/projectinterpreter.h"

namespace {

// Writing a huge (but allowed) document out would only measure the writer.
constexpr unsigned long MAX_WRITTEN_CELLS = 20000;

const ProjectCell& cellAt(const ProjectLayer& layer, unsigned int frame) {
    static const ProjectCell untouched;
    const auto found = layer.cells.find(frame);
    return found == layer.cells.end() ? untouched : found->second;
}

std::string labelOf(const ProjectLayer& layer, unsigned int number) {
    std::string label = layer.label.value_or("Layer " + std::to_string(number));
    for (char& c : label) {
        if (c == '"')
            c = '\'';
    }
    return label;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkSameStructure(const ProjectDocument& first, const ProjectDocument& second) {
    check(first.layers.size() == second.layers.size());
    check(first.frameCount == second.frameCount);
    for (unsigned int i = 0; i < first.layers.size(); ++i) {
        const ProjectLayer& a = first.layers[i];
        const ProjectLayer& b = second.layers[i];
        check(labelOf(a, i + 1) == labelOf(b, i + 1));
        check(a.visible == b.visible && a.locked == b.locked);
        for (unsigned int j = 1; j <= first.frameCount; ++j) {
            check(cellAt(a, j).span == cellAt(b, j).span);
            check(cellAt(a, j).tween == cellAt(b, j).tween);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ostringstream trace;
    ProjectInterpreter first(trace);
    if (first.read(std::string(reinterpret_cast<const char*>(data), size)) !=
        ProjectInterpreter::Outcome::Loaded) {
        return 0;
    }
    const ProjectDocument& document = first.getDocument();
    if (static_cast<unsigned long>(document.layers.size()) * document.frameCount >
        MAX_WRITTEN_CELLS) {
        return 0;
    }
    std::string text;
    for (const std::string& line : ProjectFileWriter::lines(document))
        text += line + "\n";
    ProjectInterpreter second(trace);
    check(second.read(text) == ProjectInterpreter::Outcome::Loaded);
    checkSameStructure(document, second.getDocument());
    return 0;
}
