// The built-in image bundle: its tree, every picture's size and format, and the pictures
// that are meant to be the same. Runs without a display: pixbufs load straight from the
// registered resources.
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Checks the picture resources built into the program against a table of expected names, sizes and
// formats. Two constant lists describe the pictures, allPictures() merges them into one map keyed
// by full resource path, and the tests compare that map with what GIO and GdkPixbuf report. walk()
// collects the resource tree and contents() fetches raw bytes, both through the global g_resources
// lookups, so the bundle has to be registered before a test runs. The tests share nothing but
// constants, so their order does not matter.
extern "C" GResource* image_get_resource(void);

namespace {

// The trailing slash is needed because keys are built by plain concatenation: kRoot +
// "icons/Zoom.png" gives /tovu/share/icons/Zoom.png.
const std::string kRoot = "/tovu/share/";

struct Picture {
    const char* path; // below kRoot
    int width;
    int height;
    bool alpha;
};

// The suffixes combine freely: blank and drawn each take _x, _cur, _sel and _twn, 2 x 2 x 2 x 2 =
// 16 names, while null takes only _x and _cur, 4 names. That makes 36. The names are bare, as a
// folder listing returns them.
const std::vector<std::string> kCells = {
    "null.png",
    "null_cur.png",
    "null_x.png",
    "null_x_cur.png",
    "blank.png",
    "blank_cur.png",
    "blank_cur_sel.png",
    "blank_cur_sel_twn.png",
    "blank_cur_twn.png",
    "blank_sel.png",
    "blank_sel_twn.png",
    "blank_twn.png",
    "blank_x.png",
    "blank_x_cur.png",
    "blank_x_cur_sel.png",
    "blank_x_cur_sel_twn.png",
    "blank_x_cur_twn.png",
    "blank_x_sel.png",
    "blank_x_sel_twn.png",
    "blank_x_twn.png",
    "drawn.png",
    "drawn_cur.png",
    "drawn_cur_sel.png",
    "drawn_cur_sel_twn.png",
    "drawn_cur_twn.png",
    "drawn_sel.png",
    "drawn_sel_twn.png",
    "drawn_twn.png",
    "drawn_x.png",
    "drawn_x_cur.png",
    "drawn_x_cur_sel.png",
    "drawn_x_cur_sel_twn.png",
    "drawn_x_cur_twn.png",
    "drawn_x_sel.png",
    "drawn_x_sel_twn.png",
    "drawn_x_twn.png",
};

// These 51 entries and the 36 cells add up to the 87 files of the tree test. Sizes stand beside
// each name because they vary even among the tools: Fill.png is 25 x 26, its neighbours 24 x 24.
// Only about.png has no alpha.
const std::vector<Picture> kIconsAndLayers = {
    {"icons/Select.png", 24, 24, true},        {"icons/Node.png", 24, 24, true},
    {"icons/Poly.png", 24, 24, true},          {"icons/Pencil.png", 24, 24, true},
    {"icons/Oval.png", 24, 24, true},          {"icons/Rectangle.png", 24, 24, true},
    {"icons/Stroke.png", 24, 24, true},        {"icons/Fill.png", 25, 26, true},
    {"icons/Eyedrop.png", 24, 24, true},       {"icons/Zoom.png", 24, 24, true},
    {"icons/shape_000.png", 14, 14, true},     {"icons/shape_090.png", 14, 14, true},
    {"icons/shape_045.png", 13, 13, true},     {"icons/shape_135.png", 13, 13, true},
    {"icons/shape_move.png", 14, 14, true},    {"icons/shape_ne.png", 15, 15, true},
    {"icons/shape_nw.png", 15, 15, true},      {"icons/shape_se.png", 15, 15, true},
    {"icons/shape_sw.png", 15, 15, true},      {"icons/shape_rotate.png", 13, 13, true},
    {"icons/straighten.png", 16, 16, true},    {"icons/about.png", 200, 330, false},
    {"icons/Eraser.png", 24, 24, true},        {"icons/Marquee.png", 24, 24, true},
    {"icons/Text.png", 24, 24, true},          {"icons/Select_tango.png", 24, 24, true},
    {"icons/Poly_tango.png", 24, 24, true},    {"icons/Pencil_tango.png", 24, 24, true},
    {"icons/Oval_tango.png", 24, 24, true},    {"icons/Rectangle_tango.png", 24, 24, true},
    {"icons/Stroke_tango.png", 24, 24, true},  {"icons/Fill_tango.png", 24, 24, true},
    {"icons/Eyedrop_tango.png", 24, 24, true}, {"icons/Eraser_tango.png", 24, 24, true},
    {"icons/Marquee_tango.png", 24, 24, true}, {"icons/Text_tango.png", 24, 24, true},
    {"icons/Node_tango.png", 22, 22, true},    {"icons/Zoom_tango.png", 22, 22, true},
    {"icons/default.png", 48, 48, true},       {"layer/visible_true.png", 16, 24, true},
    {"layer/visible_false.png", 16, 24, true}, {"layer/locked_true.png", 16, 24, true},
    {"layer/locked_false.png", 16, 24, true},  {"layer/layer_add.png", 16, 16, true},
    {"layer/layer_delete.png", 16, 16, true},  {"layer/move_top.png", 16, 16, true},
    {"layer/move_up.png", 16, 16, true},       {"layer/move_down.png", 16, 16, true},
    {"layer/move_bottom.png", 16, 16, true},   {"layer/onion.png", 16, 16, true},
    {"layer/onion_layer.png", 16, 16, true},
};

// Every picture of the bundle, keyed by its full resource path.
std::map<std::string, Picture> allPictures() {
    std::map<std::string, Picture> pictures;
    // Cells share one size and format, so the table leaves them out and they are filled in here.
    // The stored pointer refers into kCells, which outlives the returned map.
    for (const std::string& cell : kCells)
        pictures[kRoot + "frame/" + cell] = {cell.c_str(), 8, 24, true};
    for (const Picture& picture : kIconsAndLayers)
        pictures[kRoot + picture.path] = picture;
    return pictures;
}

// Folders keep their trailing slash and files have none, the same form in which GIO tells them
// apart.
struct Tree {
    std::set<std::string> folders;
    std::set<std::string> files;
};

// Depth-first walk that adds to the caller's tree. It returns void because ASSERT_NE needs that; a
// failed lookup ends only the call for that folder, while the callers go on with their remaining
// children.
void walk(const std::string& folder, Tree& tree) {
    tree.folders.insert(folder);
    GError* error = nullptr;
    char** children =
        g_resources_enumerate_children(folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    ASSERT_NE(children, nullptr) << folder << ": " << (error ? error->message : "");
    for (char** child = children; *child; ++child) {
        const std::string path = folder + *child;
        // GIO marks a subfolder by a slash at the end of its name, so the joined path can be
        // passed on as it is: "/" + "tovu/" gives "/tovu/", the next folder to list.
        if (path.back() == '/')
            walk(path, tree);
        else
            tree.files.insert(path);
    }
    g_strfreev(children);
}

// Returns a copy of the stored bytes. A path that cannot be found is recorded as a test failure
// and yields an empty string, so the caller carries on.
std::string contents(const std::string& path) {
    GError* error = nullptr;
    GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    if (!bytes) {
        ADD_FAILURE() << path << ": " << error->message;
        g_error_free(error);
        return {};
    }
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The length is passed explicitly because picture data holds zero bytes, which would cut a
    // plain C string short. The copy has to be made before the GBytes is released.
    std::string copy(data, size);
    g_bytes_unref(bytes);
    return copy;
}

} // namespace

TEST(ImageBundle, HoldsSixFoldersAndExactlyThePicturesOfTheTable) {
    Tree tree;
    // Starting at "/" instead of kRoot also brings to light a folder or file registered outside
    // the bundle's own root.
    walk("/", tree);
    const std::set<std::string> folders = {"/",
                                           "/tovu/",
                                           "/tovu/share/",
                                           "/tovu/share/frame/",
                                           "/tovu/share/icons/",
                                           "/tovu/share/layer/"};
    EXPECT_EQ(tree.folders, folders);
    // The fixed count guards the table as well: a picture dropped from both bundle and table, or a
    // path listed twice and merged by the map, would not show in the set comparison alone.
    EXPECT_EQ(tree.files.size(), 87u);
    std::set<std::string> expected;
    for (const auto& entry : allPictures())
        expected.insert(entry.first);
    EXPECT_EQ(tree.files, expected);
}

TEST(ImageBundle, FrameFolderListsTheThirtySixCellPictures) {
    GError* error = nullptr;
    char** children =
        g_resources_enumerate_children("/tovu/share/frame/", G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    ASSERT_NE(children, nullptr);
    // g_strv_length() leaves out the terminating null pointer, from which no string may be built.
    // The set owns its copies, so the array can be freed straight after.
    std::set<std::string> listed(children, children + g_strv_length(children));
    g_strfreev(children);
    EXPECT_EQ(listed, std::set<std::string>(kCells.begin(), kCells.end()));
}

TEST(ImageBundle, OwnResourceHandleMatchesTheRegisteredBundle) {
    GResource* bundle = image_get_resource();
    ASSERT_NE(bundle, nullptr);
    GError* error = nullptr;
    char** children =
        g_resource_enumerate_children(bundle, "/tovu/share/", G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    ASSERT_NE(children, nullptr);
    std::set<std::string> listed(children, children + g_strv_length(children));
    g_strfreev(children);
    EXPECT_EQ(listed, (std::set<std::string>{"frame/", "icons/", "layer/"}));
}

TEST(ImageBundle, EveryPictureIsAnUncompressedPngOfItsSizeAndFormat) {
    // The loop keeps the temporary map alive until it ends, so path and picture stay valid in the
    // body.
    for (const auto& [path, picture] : allPictures()) {
        SCOPED_TRACE(path);
        gsize size = 0;
        // Starts at 1 so that the 0 expected below can only come from the lookup having written
        // it.
        guint32 flags = 1;
        ASSERT_TRUE(g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, &flags,
                                         nullptr));
        // No flag set means the resource is stored without GIO's compression.
        EXPECT_EQ(flags, 0u);
        // The eight bytes of the PNG signature, so a file of another format under a .png name
        // fails even if GdkPixbuf could load it.
        EXPECT_EQ(contents(path).substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));

        GError* error = nullptr;
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource(path.c_str(), &error);
        ASSERT_NE(pixbuf, nullptr) << (error ? error->message : "");
        EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), picture.width);
        EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), picture.height);
        // gboolean is an integer type; comparing with FALSE turns it into a real bool before it
        // meets the table's value.
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(pixbuf) != FALSE, picture.alpha);
        EXPECT_EQ(gdk_pixbuf_get_n_channels(pixbuf), picture.alpha ? 4 : 3);
        EXPECT_EQ(gdk_pixbuf_get_bits_per_sample(pixbuf), 8);
        g_object_unref(pixbuf);
    }
}

TEST(ImageBundle, SharedPicturesAreIdenticalAndEveryOtherPictureDiffers) {
    // Paths are relative to kRoot, and the first of each group serves as its name and as the
    // picture the others are compared with.
    const std::vector<std::vector<std::string>> sameGroups = {
        {"frame/drawn_sel_twn.png", "frame/drawn_cur_sel_twn.png"},
        {"frame/drawn_x_sel_twn.png", "frame/drawn_x_cur_sel_twn.png"},
        {"icons/Stroke.png", "icons/Eraser.png", "icons/Marquee.png"},
    };
    std::map<std::string, std::string> groupOf;
    for (const auto& group : sameGroups)
        for (const std::string& path : group) {
            groupOf[kRoot + path] = group.front();
            EXPECT_EQ(contents(kRoot + path), contents(kRoot + group.front())) << path;
        }

    // Two pictures of the same size must differ unless they are meant to be the same, so
    // each cell state and each icon has a picture of its own.
    std::map<std::string, std::string> firstWithContents;
    for (const auto& entry : allPictures()) {
        const std::string& path = entry.first;
        // Keyed by the file's bytes, emplace() keeps the first path that had them and hands that
        // entry back for a later one. Paths come in sorted order, so Eraser.png is stored first
        // and Marquee.png and Stroke.png are then checked against it.
        const auto [found, isNew] = firstWithContents.emplace(contents(path), path);
        if (isNew)
            continue;
        // Both count() checks must come before the lookups: operator[] would give two ungrouped
        // paths an empty group name each, and those would compare as equal.
        const bool shared = groupOf.count(path) && groupOf.count(found->second) &&
                            groupOf[path] == groupOf[found->second];
        EXPECT_TRUE(shared) << path << " has the same pixels as " << found->second;
    }
}
