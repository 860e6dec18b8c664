// The AVI export of the main window: every frame rendered to a numbered PNG
// next to the chosen output, padded to whole seconds, encoded by ffmpeg and
// the frame images removed again.
#include <sys/stat.h>

#include <cstdio>
#include <iostream>

#include "app/tovu.h"
#include "shape/stringhelper.h"
#include "stage/cairo_tovu.h"

namespace {

const char* const kEncoderDownloadPage = "https://ffmpeg.org/download.html";

// Size and modification time of a file, to tell whether the encoder wrote it.
struct FileStamp {
    bool exists = false;
    off_t size = 0;
    timespec modified{};

    static FileStamp of(const std::string& path) {
        FileStamp stamp;
        struct stat info;
        if (stat(path.c_str(), &info) == 0) {
            stamp.exists = true;
            stamp.size = info.st_size;
            stamp.modified = info.st_mtim;
        }
        return stamp;
    }

    bool isNewVideoSince(const FileStamp& before) const {
        const bool changed = !before.exists || size != before.size ||
                             modified.tv_sec != before.modified.tv_sec ||
                             modified.tv_nsec != before.modified.tv_nsec;
        return exists && size > 0 && changed;
    }
};

// The encoder reads "%" in its input pattern as the start of a number field.
std::string encoderPattern(const std::string& base) {
    std::string pattern;
    for (char c : base) {
        pattern += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return pattern + "%05d.png";
}

std::shared_ptr<Cairo::ImageSurface> renderVideoFrame(TovuStage& stage) {
    const auto image = stage.createStageImage(1);
    const auto context = Cairo::Context::create(image);
    stage.paintStageBackground(context);
    stage.renderLayers(context, true, 0, 0);
    return image;
}

// Removes the files; answers whether every one of them is gone.
bool removeFiles(const std::vector<std::string>& names) {
    bool removed = true;
    for (const auto& name : names) {
        removed = std::remove(name.c_str()) == 0 && removed;
    }
    return removed;
}

} // namespace

void Tovu::ExportAVI_onClick() {
    const std::string lowered = StringHelper::toLower(tvdPath);
    std::cout << "gtkmm4 dialog->set_do_overwrite_confirmation(true)\n";
    std::cout << " setting to " << lowered.substr(0, lowered.size() < 4 ? 0 : lowered.size() - 4)
              << ".avi\n";
    std::cout << "gtkmm4 dialog->set_filename(l_exportAVI)\n";
    // A save dialog, so that a new file can be named; an existing one is
    // replaced only when the encoder succeeds.
    showExportDialog("Export to AVI", "Audio Video Interleave files", "video/x-msvideo", "*.avi",
                     sigc::mem_fun(*this, &Tovu::onExportAVIDialogResponse));
}

void Tovu::onExportAVIDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { exportAVITo(path); });
}

void Tovu::exportAVITo(std::string path) {
    const bool aviEnding =
        path.size() >= 4 && StringHelper::toLower(path.substr(path.size() - 4)) == ".avi";
    const std::string base = aviEnding ? path.substr(0, path.size() - 4) : path;
    const std::string video = base + ".avi";
    if (!runExternal("ffmpeg", {"-version"})) {
        updateStatus("FFMPEG is not installed; opening FFMPEG Download page...");
        openWebsite(kEncoderDownloadPage);
        return;
    }
    const unsigned int fps = m_TovuStage.fps;
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    if (fps == 0) {
        updateStatus("Unable to export " + video + "; try setting Frames Per Second above 0.");
        return;
    }
    if (frames < fps) {
        updateStatus("Unable to export " + video + "; try adding more Frames to your animation.");
        return;
    }
    if (refuseOversizeImage(1, "Unable to export " + video + "; the frames would be ")) {
        return;
    }
    // Whole seconds: the last frame is held for the rest of the final one.
    const unsigned int remainder = frames % fps;
    const unsigned int videoFrames = frames + (remainder == 0 ? 0 : fps - remainder);
    // The frame images are removed after encoding, so a file already bearing
    // one of their names would be lost.
    for (unsigned int i = 1; i <= videoFrames; ++i) {
        if (FileStamp::of(frameFileName(base, i)).exists) {
            updateStatus("Unable to export " + video + "; move or rename " +
                         frameFileName(base, i) + " first.");
            return;
        }
    }

    const ExportWalk walk = beginExportWalk();
    std::vector<std::string> written;
    bool allWritten = true;
    for (unsigned int i = 1; i <= videoFrames; ++i) {
        m_TovuFramesetManager.setCurrentFrame(std::min(i, frames));
        const std::string name = frameFileName(base, i);
        if (CairoTovu::writeToPNG(name, renderVideoFrame(m_TovuStage))) {
            written.push_back(name);
        } else {
            allWritten = false;
        }
    }
    endExportWalk(walk);
    if (!allWritten) {
        removeFiles(written);
        updateStatus("Unable to export " + video);
        return;
    }

    const FileStamp before = FileStamp::of(video);
    // The encoder's exit code is not a reliable verdict, so the video itself
    // must show that it was written.
    const bool encoded =
        runExternal("ffmpeg", {"-y", "-framerate", StringHelper::unsignedIntegerToString(fps), "-i",
                               encoderPattern(base), "-b:v", "2048k", video}) &&
        FileStamp::of(video).isNewVideoSince(before);
    const bool exported = encoded && removeFiles(written);
    updateStatus(exported ? "Exported to " + video : "Unable to export " + video);
}
