#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "io/heldruns.h"
#include "io/projectdocument.h"
#include "io/xmltag.h"

// Reads a project file's text into a document description, as the file's
// elements would rebuild a new document: layer and frame elements grow the
// document to their number and make that layer or frame current, shape
// elements append one command to the current cell (a held cell passes it on
// to the key frame of its span), stage elements set the stage. Elements of
// other names are passed over, their children still read.
class ProjectInterpreter {
public:
    enum class Outcome {
        Loaded,
        // The text is empty (or larger than the XML reader reads): nothing to lex.
        Empty,
        // The text is not XML the reader can build a tree of.
        NotXml,
        // The root element is not "Ozmira".
        NotProject,
        // The root's first attribute is not a version this reader knows.
        UnknownVersion,
        // A layer or frame number beyond what a document holds (DocumentLimits).
        TooLarge
    };

    // Trace lines of the layer elements go to trace.
    explicit ProjectInterpreter(std::ostream& trace = std::cout);
    virtual ~ProjectInterpreter();

    // Parses the text and interprets its root's children. The description
    // is complete only for Loaded; for any other outcome it is that of a new
    // document. The text is given up: it is released before the description
    // is built.
    Outcome read(std::string text);
    const ProjectDocument& getDocument() const;
    // Moves the description out; the interpreter is left with a new document's.
    ProjectDocument takeDocument();

    // The leading decimal number of each blank-separated piece of the text.
    static std::vector<double> parseNumbers(const std::string& text);
    // The channels of "rgba(R, G, B, A)" (four) or "rgb(R, G, B)" (three),
    // a missing one as 0; none for any other text.
    static std::vector<int> parseColorString(const std::string& text);

private:
    std::ostream& trace;
    ProjectDocument document;
    // The held cells of each layer, in layer order.
    std::vector<HeldRuns> heldCells;
    // The numbers of the element being read.
    std::vector<double> numbers;
    bool tooLarge = false;
    // The commands read for one cell (layer and frame from 1) since the
    // last that went to another: they go to the cell in one piece. Grown
    // command by command, every cell's list took several allocations, a good
    // part of opening a large project.
    std::vector<VectorData> pending;
    unsigned int pendingLayer = 0;
    unsigned int pendingFrame = 0;

    static void numbersInto(std::string_view text, std::vector<double>& numbers);
    static Outcome buildTree(std::string text, XmlTag& root);
    static Outcome checkRoot(const XmlTag& root);
    void interpret(std::vector<XmlTag>& elements);
    void interpretElement(const XmlTag& element);
    void readLayer(const XmlTag& element, int number);
    void readFrame(const XmlTag& element, int number);
    void readStage(const XmlTag& element);
    void readShape(const XmlTag& element);
    bool fits(int layers, int frames);
    ProjectLayer& currentLayer();
    ProjectCell& currentCell();
    void setSpan(SpanState span);
    void append(VectorData command);
    void flushPending();
};
