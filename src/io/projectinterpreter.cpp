#include "io/projectinterpreter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "io/basicxml.h"
#include "shape/stringhelper.h"
#include "timeline/documentlimits.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Entry i of a list of numbers; a number the text lacks counts as 0.
template <typename Number> Number at(const std::vector<Number>& numbers, std::size_t i) {
    return i < numbers.size() ? numbers[i] : Number();
}

unsigned int clampNumber(int number, unsigned int count) {
    return std::min(static_cast<unsigned int>(std::max(number, 1)), count);
}

// A layer or frame number as a count to grow the document to: a negative
// number grows nothing, as 0 does.
unsigned int countOf(int number) {
    return static_cast<unsigned int>(std::max(number, 0));
}

// A stage value's leading integer, kept within [lowest, highest].
unsigned int stageValue(const std::string& text, unsigned int lowest = ProjectStage::MIN_VALUE,
                        unsigned int highest = ProjectStage::MAX_VALUE) {
    const long value = StringHelper::toLong(text);
    return static_cast<unsigned int>(std::clamp<long>(value, lowest, highest));
}

// The length of the UTF-8 sequence at text[i] when it encodes a character
// that cairo draws (no overlong form, surrogate or non-character), else 0.
std::size_t drawableLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) &&
                       (c < 0xFDD0 || c > 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
    return valid ? length : 0;
}

// A label the layer header can draw: every byte that is not part of a
// character cairo draws becomes "_", as the rename dialog replaces bytes.
std::string drawableLabel(const std::string& text) {
    std::string label;
    label.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = drawableLength(text, i);
        label += length == 0 ? std::string("_") : text.substr(i, length);
        i += std::max<std::size_t>(length, 1);
    }
    return label;
}

// A label's text with the character references that XML predefines read as
// the characters they stand for. Any other "&" is the character itself, as
// files written before labels were escaped hold it.
std::string withReferencesRead(const std::string& text) {
    static const std::pair<std::string, char> references[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto stands = [&](const auto& r) {
            return text.compare(i, r.first.size(), r.first) == 0;
        };
        const auto* found = text[i] == '&'
                                ? std::find_if(std::begin(references), std::end(references), stands)
                                : std::end(references);
        if (found == std::end(references)) {
            out += text[i];
            continue;
        }
        out += found->second;
        i += found->first.size() - 1;
    }
    return out;
}

// The colour of a fill or stroke text; an "rgb(" colour is opaque.
ColorData colorOf(const std::string& text) {
    const std::vector<int> c = ProjectInterpreter::parseColorString(text);
    const int alpha = c.size() == 3 ? 255 : at(c, 3);
    return ColorData(at(c, 0), at(c, 1), at(c, 2), alpha);
}

// The value of attribute i, found by position; a missing one reads as empty.
const std::string& valueAt(const XmlTag& element, std::size_t i) {
    static const std::string missing;
    const std::vector<XmlTagProperty>& properties = element.getProperties();
    return i < properties.size() ? properties[i].getValue() : missing;
}

PointData pointAt(const std::vector<double>& numbers, std::size_t pair) {
    PointData point;
    // A value the writer wrote from a stored coordinate is kept as it is, so
    // that saving and opening never wear coordinates down.
    point.x = PointData::keptToHundredths(at(numbers, 2 * pair));
    point.y = PointData::keptToHundredths(at(numbers, 2 * pair + 1));
    return point;
}

// The common form "-123.25" read exactly as StringHelper::toDouble reads it,
// without building a stream: up to 15 digits are exact in a double, and so
// are the powers of ten up to 10^22, so their quotient is rounded once, as
// the full conversion rounds. Every other form goes to StringHelper::toDouble.
double readNumber(std::string_view piece) {
    static const double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = !piece.empty() && piece[0] == '-';
    std::size_t i = negative ? 1 : 0;
    unsigned long long mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            fractionDigits += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    const bool exponent = i < piece.size() && (piece[i] == 'e' || piece[i] == 'E');
    if (digits == 0 || digits > 15 || exponent)
        return StringHelper::toDouble(std::string(piece));
    const double value = static_cast<double>(mantissa) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

// The pieces of the text between the delimiters, empty pieces left out, as
// StringHelper::split cuts them, without its trimming of blanks: pieces cut
// at blanks hold none, and the integer reader skips leading ones.
template <typename Read>
void forEachPiece(std::string_view text, std::string_view delimiter, Read read) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t found = std::min(text.find(delimiter, pos), text.size());
        if (found > pos)
            read(text.substr(pos, found - pos));
        pos = found + delimiter.size();
    }
}

// The first `count` (at most 4) channels of a colour's text.
std::vector<int> channels(std::string_view text, std::size_t count) {
    std::string_view pieces[4];
    std::size_t found = 0;
    forEachPiece(text, ", ", [&](std::string_view piece) {
        if (found < count && found < std::size(pieces))
            pieces[found++] = piece;
    });
    std::vector<int> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view piece = i < found ? pieces[i] : std::string_view();
        if (i + 1 == count)
            piece = piece.substr(0, piece.find(')'));
        out.push_back(StringHelper::toInteger(std::string(piece)));
    }
    return out;
}

} // namespace

ProjectInterpreter::ProjectInterpreter(std::ostream& trace) : trace(trace) {}

ProjectInterpreter::~ProjectInterpreter() = default;

ProjectInterpreter::Outcome ProjectInterpreter::read(std::string text) {
    document = ProjectDocument();
    heldCells.assign(1, HeldRuns());
    tooLarge = false;
    pending.clear();
    pendingLayer = pendingFrame = 0;
    XmlTag root;
    const Outcome built = buildTree(std::move(text), root);
    if (built != Outcome::Loaded)
        return built;
    const Outcome checked = checkRoot(root);
    if (checked != Outcome::Loaded)
        return checked;
    interpret(root.children);
    flushPending();
    if (!tooLarge)
        return Outcome::Loaded;
    document = ProjectDocument();
    return Outcome::TooLarge;
}

// The text and its tokens go as soon as the tree stands: the description is
// built from the tree alone.
ProjectInterpreter::Outcome ProjectInterpreter::buildTree(std::string text, XmlTag& root) {
    BasicXml xml;
    if (!xml.parse(std::move(text)))
        return Outcome::Empty;
    if (!xml.tokenize())
        return Outcome::NotXml;
    root = xml.takeRoot();
    return Outcome::Loaded;
}

const ProjectDocument& ProjectInterpreter::getDocument() const {
    return document;
}

ProjectDocument ProjectInterpreter::takeDocument() {
    ProjectDocument taken = std::move(document);
    document = ProjectDocument();
    return taken;
}

ProjectInterpreter::Outcome ProjectInterpreter::checkRoot(const XmlTag& root) {
    if (root.getName() != "Ozmira")
        return Outcome::NotProject;
    const std::vector<XmlTagProperty>& properties = root.getProperties();
    if (properties.empty() || properties[0].getName() != "version")
        return Outcome::UnknownVersion;
    const std::string& version = properties[0].getValue();
    if (version != "2019.10.14" && version != "2020.03.10")
        return Outcome::UnknownVersion;
    return Outcome::Loaded;
}

// Each element is released once it has been read, so that the description
// grows into the memory the tree gives up.
void ProjectInterpreter::interpret(std::vector<XmlTag>& elements) {
    for (XmlTag& element : elements) {
        if (tooLarge)
            return;
        interpretElement(element);
        interpret(element.children);
        if (element.getName() == "fill")
            append(VectorData(VectorData::TYPE_ENDFILL));
        element = XmlTag();
    }
}

void ProjectInterpreter::interpretElement(const XmlTag& element) {
    const std::string& name = element.getName();
    if (startsWith(name, "layer")) {
        readLayer(element, StringHelper::toInteger(name.substr(5)));
    } else if (startsWith(name, "frame")) {
        readFrame(element, StringHelper::toInteger(name.substr(5)));
    } else if (name == "stage") {
        readStage(element);
    } else {
        readShape(element);
    }
}

void ProjectInterpreter::readLayer(const XmlTag& element, int number) {
    if (!fits(number, 0))
        return;
    while (document.layers.size() < countOf(number)) {
        document.layers.emplace_back();
        heldCells.emplace_back();
        document.currentLayer = static_cast<unsigned int>(document.layers.size());
    }
    const std::vector<XmlTagProperty>& properties = element.getProperties();
    trace << "\t\t\t\t\tl_tagname LAYER\t" << number << '\t' << properties.size() << '\n';
    for (std::size_t k = 0; k < properties.size(); ++k) {
        const std::string& name = properties[k].getName();
        const std::string& value = properties[k].getValue();
        const bool flag = StringHelper::toBoolean(value);
        trace << "\t\t\t\t\t\tA l_properties[" << k << "].getName() " << name << " = " << value
              << " ? " << flag << '\n';
        if (name == "label")
            currentLayer().label = drawableLabel(withReferencesRead(value));
        if (name == "visible")
            currentLayer().visible = flag;
        if (name == "locked")
            currentLayer().locked = flag;
    }
    document.currentLayer = clampNumber(number, static_cast<unsigned int>(document.layers.size()));
}

void ProjectInterpreter::readFrame(const XmlTag& element, int number) {
    if (!fits(0, number))
        return;
    document.frameCount = std::max(document.frameCount, countOf(number));
    document.currentFrame = clampNumber(number, document.frameCount);
    for (const XmlTagProperty& property : element.getProperties()) {
        const std::string& value = property.getValue();
        if (property.getName() == "extend") {
            if (value == "start")
                setSpan(SpanState::Start);
            if (value == "mid")
                setSpan(SpanState::Mid);
            if (value == "end")
                setSpan(SpanState::End);
        } else if (property.getName() == "tween") {
            // Taken modulo 2^32 like any unsigned number, so that every
            // code the writer stores reads back as itself.
            currentCell().tween = value == "true" ? 11
                                  : value == "false"
                                      ? 0
                                      : static_cast<unsigned int>(StringHelper::toLong(value));
        }
    }
}

void ProjectInterpreter::readStage(const XmlTag& element) {
    ProjectStage& stage = document.stage;
    for (const XmlTagProperty& property : element.getProperties()) {
        const std::string& name = property.getName();
        const std::string& value = property.getValue();
        if (name == "width")
            stage.width = stageValue(value);
        if (name == "height")
            stage.height = stageValue(value);
        if (name == "fps")
            stage.fps = stageValue(value, 0, ProjectStage::MAX_FRAME_RATE);
        if (name == "background") {
            const std::vector<int> c = parseColorString(value);
            stage.background = ColorData(at(c, 0), at(c, 1), at(c, 2), 255);
        }
    }
}

void ProjectInterpreter::readShape(const XmlTag& element) {
    const std::string& name = element.getName();
    if (name == "init") {
        numbersInto(element.text, numbers);
        VectorData init(VectorData::TYPE_INIT);
        init.setPoints({numbers.size() == 2 ? pointAt(numbers, 0) : PointData(0, 0)});
        append(std::move(init));
    } else if (name == "fill") {
        const std::string& value = valueAt(element, 0);
        VectorData fill(VectorData::TYPE_FILL);
        if (value.size() >= 4 && startsWith(value, "rgb")) {
            fill.fillColor = colorOf(value);
        } else {
            fill.setFillString(value);
        }
        append(std::move(fill));
    } else if (name == "stroke") {
        VectorData stroke(VectorData::TYPE_STROKE);
        const ColorData color = colorOf(valueAt(element, 0));
        stroke.stroke = StrokeColorData(color.r, color.g, color.b, color.a);
        stroke.stroke.setThickness(readNumber(valueAt(element, 1)));
        append(std::move(stroke));
    } else if (name == "move") {
        VectorData move(VectorData::TYPE_MOVE);
        numbersInto(element.text, numbers);
        move.setPoints({pointAt(numbers, 0)});
        append(std::move(move));
    } else if (name == "curve" || name == "cubiccurve") {
        numbersInto(element.text, numbers);
        VectorData curve(VectorData::TYPE_CURVE_CUBIC);
        curve.setPoints({pointAt(numbers, 0), pointAt(numbers, 1), pointAt(numbers, 2)});
        append(std::move(curve));
    } else if (name == "closepath") {
        append(VectorData(VectorData::TYPE_CLOSE_PATH));
    }
}

// Refuses a layer or frame number that would make the document larger than
// the timeline can hold; 0 or less stands for "no change" of that count.
bool ProjectInterpreter::fits(int layers, int frames) {
    const unsigned long layerCount =
        std::max<unsigned long>(document.layers.size(), countOf(layers));
    const unsigned long frameCount = std::max<unsigned long>(document.frameCount, countOf(frames));
    tooLarge = !DocumentLimits::fits(layerCount, frameCount);
    return !tooLarge;
}

ProjectLayer& ProjectInterpreter::currentLayer() {
    return document.layers[document.currentLayer - 1];
}

ProjectCell& ProjectInterpreter::currentCell() {
    return currentLayer().cells[document.currentFrame];
}

void ProjectInterpreter::setSpan(SpanState span) {
    currentCell().span = span;
    heldCells[document.currentLayer - 1].setHeld(document.currentFrame, isHeld(span));
}

// A held cell (Mid or End) passes the command on to the cell before it, so
// the command reaches the key frame of the span; a held first cell drops it.
void ProjectInterpreter::append(VectorData command) {
    const unsigned int frame =
        heldCells[document.currentLayer - 1].keyFrameOf(document.currentFrame);
    if (frame == 0)
        return;
    if (frame != pendingFrame || document.currentLayer != pendingLayer) {
        flushPending();
        pendingLayer = document.currentLayer;
        pendingFrame = frame;
    }
    pending.push_back(std::move(command));
}

void ProjectInterpreter::flushPending() {
    if (pending.empty())
        return;
    std::vector<VectorData>& commands =
        document.layers[pendingLayer - 1].cells[pendingFrame].commands;
    if (commands.empty())
        commands.reserve(pending.size());
    std::move(pending.begin(), pending.end(), std::back_inserter(commands));
    pending.clear();
}

std::vector<double> ProjectInterpreter::parseNumbers(const std::string& text) {
    std::vector<double> numbers;
    numbersInto(text, numbers);
    return numbers;
}

// The numbers of the text in place of those the list held, so that one list
// serves every element.
void ProjectInterpreter::numbersInto(std::string_view text, std::vector<double>& numbers) {
    numbers.clear();
    forEachPiece(text, " ", [&](std::string_view piece) { numbers.push_back(readNumber(piece)); });
}

std::vector<int> ProjectInterpreter::parseColorString(const std::string& text) {
    if (text.size() > 4 && startsWith(text, "rgba("))
        return channels(std::string_view(text).substr(5), 4);
    if (text.size() > 3 && startsWith(text, "rgb("))
        return channels(std::string_view(text).substr(4), 3);
    std::cout << "?!?" << text << "\n";
    return {};
}
