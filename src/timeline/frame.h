#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shape/vectordatamanager.h"

class TovuFrameset;
class TovuFramesetManager;

// Names the list that a read of a cell's shapes answers, so that a picture
// made from it can be kept while it stays the same: reads named alike answer
// equal lists. `source` is the stamp of the cell whose list was read (0 for
// no list); a tweened in-between adds the stamp of the key frame it moves
// towards, its tween code and its place in the span.
struct ShownListName {
    std::uint64_t source = 0;
    std::uint64_t towards = 0;
    unsigned int tween = 0;
    unsigned int step = 0;
    unsigned int span = 0;
    bool operator==(const ShownListName& other) const;
};

// A read of a cell's shapes without a copy: the commands stay valid until
// the document or `scratch` changes.
struct ShownShapes {
    const std::vector<VectorData>& commands;
    ShownListName name;
    static ShownShapes none();
};

// One cell of the timeline: the frame of one layer at one position of its
// row. A key frame (EXTENSION_NONE or EXTENSION_START) owns its command list;
// a held cell (EXTENSION_MID or EXTENSION_END) reads and writes through the
// cell before it, so every cell of a span reaches the span's key frame.
//
// A cell is not a widget of its own: a document holds tens of thousands of
// them. Its row shows the cells side by side, 8 pixels each, and hands the
// presses, the keys and the keyboard focus to the cell they are meant for
// (TovuFrameStrip); the cell paints its picture, answers the keys and the
// pointer, and asks its row for a redraw when its state changes.
class TovuFrame {
public:
    enum extension {
        EXTENSION_NONE = 0,
        EXTENSION_START = 1,
        EXTENSION_MID = 2,
        EXTENSION_END = 3
    };

    TovuFrame(TovuFrameset* frameset, unsigned int layerID, unsigned int frameID);
    virtual ~TovuFrame();
    TovuFrame(const TovuFrame&) = delete;
    TovuFrame& operator=(const TovuFrame&) = delete;
    // Redraw hook that every setter calls after a change; a setter that
    // changes nothing does not call it.
    virtual bool render();

    // The size of every cell in its row.
    static constexpr int WIDTH = 8;
    static constexpr int HEIGHT = 23;

    // ---- state ----
    void setSelected(bool value);
    bool isSelected();
    void setCurrent(bool value);
    bool isCurrent();
    void setNull(bool value);
    bool isNull();
    void setExtension(extension value);
    extension getExtension();
    bool isKeyFrame();
    // A tweened held cell: its shapes are interpolated when read, never stored.
    bool isInBetween();
    void forceSetTween(unsigned int code);
    void setTween(unsigned int code);
    unsigned int getTween();
    bool isEmpty();
    void setFocus();
    void forceRender();
    // The name of the picture the cell shows now, e.g. "drawn_x_cur_sel_twn".
    std::string pictureName();
    // The picture the cell showed at its last draw (empty before the first).
    std::string drawnPictureName() const;

    // ---- shapes ----
    VectorDataManager getFrameData();
    // What getFrameData() answers, without the copy.
    ShownShapes shownShapes();
    // What getFrameData() answers for a key frame, without the copy: the
    // cell's own commands, or none (with its trace) for a null cell.
    const std::vector<VectorData>& ownFrameData();
    void setFrameData(VectorDataManager data);
    void addDataToFrame(VectorDataManager data);
    std::vector<unsigned int> raiseSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> raiseToTopSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerToBottomSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> groupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> ungroupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> duplicateShapes(std::vector<unsigned int> sel);
    bool flipHorizontalSelectedShape(std::vector<unsigned int> sel);
    bool flipVerticalSelectedShape(std::vector<unsigned int> sel);
    bool recenterRotationPoint(std::vector<unsigned int> sel);

    // ---- event handlers ----
    bool on_key_pressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state);
    void on_draw(const std::shared_ptr<Cairo::Context>& cr, int width, int height);
    void onDragBegin(double x, double y);
    void onDragUpdate(double x, double y);
    void onDragEnd(double x, double y);
    void onStylusDown(double x, double y);
    void onStylusUp(double x, double y);
    void onStylusMotion(double x, double y);
    void onClick(int count, double x, double y);

    // The cell pictures, loaded together by the first draw of any cell.
    static Glib::RefPtr<Gdk::Pixbuf> imageNULL, imageNULL_CUR, imageNULL_X, imageNULL_X_CUR;
    static Glib::RefPtr<Gdk::Pixbuf> imageBLANK, imageBLANK_CUR, imageBLANK_SEL, imageBLANK_TWN,
        imageBLANK_CUR_SEL, imageBLANK_CUR_TWN, imageBLANK_SEL_TWN, imageBLANK_CUR_SEL_TWN;
    static Glib::RefPtr<Gdk::Pixbuf> imageBLANK_X, imageBLANK_X_CUR, imageBLANK_X_SEL,
        imageBLANK_X_TWN, imageBLANK_X_CUR_SEL, imageBLANK_X_CUR_TWN, imageBLANK_X_SEL_TWN,
        imageBLANK_X_CUR_SEL_TWN;
    static Glib::RefPtr<Gdk::Pixbuf> imageDRAWN, imageDRAWN_CUR, imageDRAWN_SEL, imageDRAWN_TWN,
        imageDRAWN_CUR_SEL, imageDRAWN_CUR_TWN, imageDRAWN_SEL_TWN, imageDRAWN_CUR_SEL_TWN;
    static Glib::RefPtr<Gdk::Pixbuf> imageDRAWN_X, imageDRAWN_X_CUR, imageDRAWN_X_SEL,
        imageDRAWN_X_TWN, imageDRAWN_X_CUR_SEL, imageDRAWN_X_CUR_TWN, imageDRAWN_X_SEL_TWN,
        imageDRAWN_X_CUR_SEL_TWN;

    // Set by the main window; no cell operation reads or writes it.
    static bool _gotFocus;

    // Fields, in order.
    unsigned int layerID;
    unsigned int frameID;
    bool nullFrame;
    unsigned int tweenX;
    unsigned int tweenY;
    bool selected;
    bool current;
    extension extensionState;
    TovuFrameset* frameset;
    // Written only through the shape operations above, which restamp it:
    // the stage keeps pictures of lists by their stamps.
    VectorDataManager vectorsData;

private:
    // Changes with every change of vectorsData; unique across all cells.
    std::uint64_t stamp;
    void restamp();
    // The picture of the last draw, as 1 + its place in the load order; 0
    // before the first draw.
    unsigned char drawnPicture = 0;
    static void loadImages();
    unsigned int pictureIndex();
    bool readsEmpty();
    size_t ownCommandCount();
    void redrawRow();
    bool stylusOwnsDrag();
    TovuFramesetManager* column();
    template <typename Result>
    Result applyShapeOperation(Result (VectorDataManager::*operation)(std::vector<unsigned int>),
                               std::vector<unsigned int> sel);
};

// Answers true; nothing connects it.
bool TovuFrame_on_event(GdkEvent* event);
