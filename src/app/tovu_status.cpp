#include <chrono>
#include <ctime>
#include <iomanip>
#include <iostream>

#include "app/about.h"
#include "app/tovu.h"
#include "shape/stringhelper.h"

int Tovu::TAB_COUNT = 0;

void Tovu::timestamp_IN() {
    ++TAB_COUNT;
}

void Tovu::timestamp_OUT() {
    --TAB_COUNT;
    // timestamp turns the depth into a string length, where a negative number would become a huge
    // size, so an unmatched call stops at zero.
    if (TAB_COUNT < 0) {
        TAB_COUNT = 0;
    }
}

void Tovu::timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same instant as the seconds, so the two cannot disagree; 1234567 ms gives
    // 567.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // setw lasts for one field and is repeated, while setfill stays on the stream and must be put
    // back to a blank. A depth of 2 indents by 8 blanks.
    std::cout << std::setfill('0') << std::setw(2) << local.tm_hour << ":" << std::setw(2)
              << local.tm_min << ":" << std::setw(2) << local.tm_sec << "." << std::setw(3)
              << millis << std::setfill(' ') << " " << std::string(4 * TAB_COUNT, ' ');
}

// A new message makes the status bar ask for a new size. While the stage's
// draw function runs, the toolkit is painting the window, and the status bar,
// painted after the stage, would then be painted before it has that size:
// the message is pushed once the paint is over. A later message covers a
// held one.
void Tovu::updateStatus(Glib::ustring text) {
    if (m_TovuStage.painting) {
        heldStatus = text;
        if (!heldStatusPush.connected()) {
            heldStatusPush =
                Glib::signal_idle().connect(sigc::mem_fun(*this, &Tovu::pushHeldStatus));
        }
        return;
    }
    heldStatusPush.disconnect();
    m_Statusbar.push(text, statusContextId);
}

bool Tovu::pushHeldStatus() {
    m_Statusbar.push(heldStatus, statusContextId);
    return false;
}

void Tovu::displayMouseXY(double x, double y) {
    m_LabelMouseXY.set_text("X: " + StringHelper::doubleToString(x) +
                            " Y: " + StringHelper::doubleToString(y));
}

void Tovu::onActionActivate() {
    std::cout << "Action activated." << std::endl;
}

void Tovu::Website_onClick() {
    openWebsite(TovuAbout::app_website);
}

void Tovu::CheckUpdate_onClick() {
    openWebsite(TovuAbout::app_website + "/update.php?version=" + TovuAbout::app_version);
}

void Tovu::btnDebug_onClick() {
    std::cout << "m_EntryStageWid.get_allocated_width() " << m_EntryStageWid.get_allocated_width()
              << "\n";
    std::cout << "m_EntryStageWid.get_width() " << m_EntryStageWid.get_width() << "\n";
    m_TovuStage.printVectors();
}

void Tovu::openWebsite(std::string address) {
    std::cout << "Launching default web browser..." << std::endl;
    if (!runExternal("xdg-open", {address})) {
        // Without a browser opener the address is all the user can be given.
        updateStatus("Unable to open a web browser; please visit " + address);
    }
}

// Blocks until the program ends. No shell is involved, so each argument arrives whole, blanks and
// "&" included; the joined command below serves only the log.
bool Tovu::runExternal(std::string program, std::vector<std::string> arguments) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    int status = 0;
    try {
        Glib::spawn_sync("", argv,
                         Glib::SpawnFlags::SEARCH_PATH | Glib::SpawnFlags::CHILD_INHERITS_STDIN, {},
                         nullptr, nullptr, &status);
    } catch (const Glib::Error&) {
        // 127 << 8 is 32512, the value the return line tests, so a failed launch answers false.
        status = 127 << 8; // the shell's status for a program it cannot find
    }
    std::string command = program;
    for (const auto& argument : arguments) {
        command += " " + argument;
    }
    std::cout << "\n\n\nTovu::runExternal i " << status << "\n";
    std::cout << "\n\n\nl_cmd " << command << std::endl;
    return status != 1 && status != (127 << 8);
}
