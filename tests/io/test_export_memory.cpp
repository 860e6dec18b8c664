// Exports and the memory the machine has: an image that cannot be spared is
// refused before it is made, with its size and the memory there is, and the
// editor goes on with its document. The limited cases run in a child
// process that holds the real window and limits its own address space to a
// little more than it takes, as a small machine or a container limits an
// editor; the budget's reading of the system's files runs on made-up trees.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "io/memorybudget.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_project_support.h"

using project_test::filesIn;
using testing_support::captureStdout;
using testing_support::statusText;

namespace {

constexpr std::uint64_t kMegabyte = 1000000;

void quietly(const std::function<void()>& action) {
    captureStdout(action);
}

// The text as a POSIX extended expression that matches only itself.
std::string literally(const std::string& text) {
    std::string expression;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            expression += '\\';
        expression += c;
    }
    return expression;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The process's address space may grow by `room` bytes from its size now.
void limitAddressSpace(std::uint64_t room) {
    std::ifstream status("/proc/self/status");
    std::uint64_t size = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            size = std::stoull(line.substr(7)) * 1024;
    }
    const rlimit limit{size + room, size + room};
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &limit));
}

// One export asked for through its menu action and dialog.
struct LimitedExport {
    const char* name;
    const char* action;
    const char* chosen;   // the name typed into the dialog
    double width;         // the stage
    double height;        //
    unsigned int frames;  //
    std::uint64_t room;   // what the child's address space may still grow by
    const char* refusal;  // the status bar, FOLDER for the test's folder and
                          // SPARED for the memory that can be spared
    const char* exported; // the status bar when the same export fits
};

void PrintTo(const LimitedExport& c, std::ostream* out) {
    *out << c.name;
}

class LimitedMemoryTest : public testing::TestWithParam<LimitedExport> {
protected:
    void SetUp() override { testing_support::ensureGtk(); }

    // In the child: a drawing in a document of the case's frames and stage,
    // the limit, the export refused, the same export on a small stage; each
    // outcome one line on standard error, read by the parent.
    void exportUnderLimit() {
        const LimitedExport& c = GetParam();
        std::unique_ptr<Tovu> window;
        quietly([&] {
            window = std::make_unique<Tovu>("");
            while (window->m_TovuFramesetManager.frameCount() < c.frames)
                window->activate_action("win.AddFrame");
            testing_support::drawShape(
                *window, testing_support::rectangleShape(2, 2, 10, 10, ColorData(255, 0, 0, 255)));
        });
        window->m_TovuStage.stageWidth = c.width;
        window->m_TovuStage.stageHeight = c.height;
        limitAddressSpace(c.room);

        const std::string before = describe(*window);
        exportThroughDialog(*window);
        const std::string after = describe(*window);
        std::cerr << "refused: " << replaced(statusText(*window), folder, "FOLDER") << "\n"
                  << (after == before ? "document kept" : before + " became " + after) << ", files "
                  << filesIn(folder) << "\n";

        window->m_TovuStage.stageWidth = 20;
        window->m_TovuStage.stageHeight = 16;
        exportThroughDialog(*window);
        std::cerr << "then: " << replaced(statusText(*window), folder, "FOLDER") << "\n";
        temporary.remove();
        std::_Exit(0);
    }

    // What the user would see change: the shapes, the current layer and
    // frame, the frame count and the mark of unsaved work.
    static std::string describe(Tovu& window) {
        std::ostringstream text;
        text << testing_support::shapeCount(window) << " shapes, layer " << window.getCurrentLayer()
             << ", frame " << window.getCurrentFrame() << " of "
             << window.m_TovuFramesetManager.frameCount() << ", title "
             << (window.get_title().raw().rfind("*", 0) == 0 ? "marked" : "unmarked");
        return text.str();
    }

    void exportThroughDialog(Tovu& window) {
        quietly([&] { window.activate_action(GetParam().action); });
        Gtk::FileChooserDialog* dialog = window.imageExportDialog.get();
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(testing_support::nameFileInDialog(*dialog, folder, GetParam().chosen));
        quietly([&] { testing_support::answerDialog(*dialog, -5); });
    }

    project_test::TemporaryFolder temporary{"ozmira-memory"};
    const std::string& folder = temporary.path;
};

} // namespace

TEST_P(LimitedMemoryTest, RefusesWhatCannotBeSparedAndGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LimitedExport& c = GetParam();
    const std::string report =
        "refused: " +
        replaced(literally(c.refusal), "SPARED", "[0-9]+ MB of memory can be spared") +
        "\ndocument kept, files none\n.*then: " + literally(c.exported) + "\n";
    EXPECT_EXIT(exportUnderLimit(), testing::ExitedWithCode(0), report);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, LimitedMemoryTest,
    testing::Values(
        LimitedExport{"Png", "win.ExportPNG", "big.png", 12000, 12000, 1, 400 * kMegabyte,
                      "Unable to export!  The image would be 12000 x 12000 pixels, 576 MB; only "
                      "SPARED.",
                      "Exported to FOLDER/big.png"},
        LimitedExport{"PngBeyondTheCeiling", "win.ExportPNGTransparent", "big.png", 32767, 32767, 1,
                      3000 * kMegabyte,
                      "Unable to export!  The image would be 32767 x 32767 pixels, 4295 MB; only "
                      "SPARED.",
                      "Exported to FOLDER/big.png"},
        LimitedExport{"Spritesheet", "win.ExportPNGSpritesheet", "sheet.png", 1000, 12000, 12,
                      400 * kMegabyte,
                      "Unable to export!  The image would be 12000 x 12000 pixels, 576 MB; only "
                      "SPARED.",
                      "Exported to FOLDER/sheet"},
        LimitedExport{"Sequence", "win.ExportPNGSequence", "walk.png", 12000, 12000, 3,
                      400 * kMegabyte,
                      "Unable to export!  The image would be 12000 x 12000 pixels, 576 MB; only "
                      "SPARED.",
                      "Exported to FOLDER/walk00003.png"},
        LimitedExport{"Avi", "win.ExportAVI", "movie.avi", 12000, 12000, 12, 400 * kMegabyte,
                      "Unable to export FOLDER/movie.avi; the frames would be 12000 x 12000 "
                      "pixels, 576 MB; only SPARED.",
                      "Exported to FOLDER/movie.avi"}),
    [](const testing::TestParamInfo<LimitedExport>& info) { return std::string(info.param.name); });

// However much memory is free, no export image may take more than the
// ceiling: a 16000 x 16000 picture is refused on any machine.
TEST(MemoryCeilingTest, RefusesAPictureBeyondItOnAnyMachine) {
    testing_support::ensureGtk();
    std::unique_ptr<Tovu> window;
    quietly([&] { window = std::make_unique<Tovu>(""); });
    window->m_TovuStage.stageWidth = 16000;
    window->m_TovuStage.stageHeight = 16000;
    quietly([&] { window->exportPNGTo("/tmp/ozmira-never-written.png", false); });
    const std::string status = statusText(*window);
    std::smatch spared;
    ASSERT_TRUE(std::regex_match(status, spared,
                                 std::regex("Unable to export!  The image would be 16000 x 16000 "
                                            "pixels, 1024 MB; only ([0-9]+) MB of memory can be "
                                            "spared\\.")))
        << status;
    EXPECT_LE(std::stoull(spared[1]), MemoryBudget::CEILING / kMegabyte);
    quietly([&] { window.reset(); });
}

namespace {

// A made-up system: the files the budget reads, under a folder of its own.
class SystemTree {
public:
    SystemTree() {
        write("/proc/meminfo", "MemTotal:       24678068 kB\nMemFree:         1000000 kB\n"
                               "MemAvailable:   20000000 kB\n");
        write("/proc/self/limits",
              "Limit                     Soft Limit           Hard Limit           Units     \n"
              "Max file size             unlimited            unlimited            bytes     \n"
              "Max address space         unlimited            unlimited            bytes     \n");
        write("/proc/self/status", "Name:\tozmira\nVmPeak:\t  900000 kB\nVmSize:\t  800000 kB\n");
        write("/proc/self/cgroup", "0::/\n");
        write("/proc/self/mountinfo",
              "27 1 0:25 / /proc rw,nosuid - proc proc rw\n"
              "36 27 0:32 / /sys/fs/cgroup rw,relatime shared:9 - cgroup2 cgroup2 rw\n");
    }
    void write(const std::string& path, const std::string& text) {
        std::system(("mkdir -p '" + root + path.substr(0, path.rfind('/')) + "'").c_str());
        std::ofstream(root + path) << text;
    }

    project_test::TemporaryFolder folder{"ozmira-system"};
    const std::string& root = folder.path;
};

struct SystemCase {
    const char* name;
    std::function<void(SystemTree&)> setUp;
    std::uint64_t spare;
};

void PrintTo(const SystemCase& c, std::ostream* out) {
    *out << c.name;
}

class MemoryBudgetTest : public testing::TestWithParam<SystemCase> {};

} // namespace

// Each measure of free memory on its own; the least of them, less the
// reserve, is what an image may take, and never more than the ceiling.
TEST_P(MemoryBudgetTest, SparesTheLeastThatAnyLimitLeaves) {
    SystemTree system;
    GetParam().setUp(system);
    EXPECT_EQ(GetParam().spare, MemoryBudget(system.root).spare());
}

INSTANTIATE_TEST_SUITE_P(
    Systems, MemoryBudgetTest,
    testing::Values(
        SystemCase{"PlentyGivesTheCeiling", [](SystemTree&) {}, MemoryBudget::CEILING},
        SystemCase{"AvailableMemory",
                   [](SystemTree& s) {
                       s.write("/proc/meminfo", "MemTotal: 8000000 kB\nMemFree: 100000 kB\n"
                                                "MemAvailable:     800000 kB\n");
                   },
                   800000 * 1024 - MemoryBudget::RESERVE},
        SystemCase{"AddressSpaceLimit",
                   [](SystemTree& s) {
                       s.write("/proc/self/limits",
                               "Limit                     Soft Limit           Hard Limit\n"
                               "Max address space         1500000000           unlimited\n");
                   },
                   1500000000 - 800000 * 1024 - MemoryBudget::RESERVE},
        SystemCase{"NestedGroupsOfVersion2",
                   [](SystemTree& s) {
                       s.write("/proc/self/cgroup", "0::/user/editor\n");
                       s.write("/sys/fs/cgroup/user/editor/memory.max", "max\n");
                       s.write("/sys/fs/cgroup/user/editor/memory.current", "400000000\n");
                       s.write("/sys/fs/cgroup/user/memory.max", "3000000000\n");
                       s.write("/sys/fs/cgroup/user/memory.current", "2400000000\n");
                   },
                   600000000 - MemoryBudget::RESERVE},
        SystemCase{"GroupOfVersion1",
                   [](SystemTree& s) {
                       s.write("/proc/self/cgroup", "5:cpu,cpuacct:/box\n4:memory:/box\n0::/\n");
                       s.write("/proc/self/mountinfo",
                               "36 27 0:32 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
                               "37 36 0:33 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"
                               "40 36 0:36 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n");
                       s.write("/sys/fs/cgroup/memory/memory.limit_in_bytes",
                               "9223372036854771712\n");
                       s.write("/sys/fs/cgroup/memory/memory.usage_in_bytes", "9000000000\n");
                       s.write("/sys/fs/cgroup/memory/box/memory.limit_in_bytes", "1500000000\n");
                       s.write("/sys/fs/cgroup/memory/box/memory.usage_in_bytes", "1000000000\n");
                   },
                   500000000 - MemoryBudget::RESERVE},
        SystemCase{"GroupOverItsLimit",
                   [](SystemTree& s) {
                       s.write("/proc/self/cgroup", "0::/tight\n");
                       s.write("/sys/fs/cgroup/tight/memory.max", "300000000\n");
                       s.write("/sys/fs/cgroup/tight/memory.current", "350000000\n");
                   },
                   0}),
    [](const testing::TestParamInfo<SystemCase>& info) { return std::string(info.param.name); });
