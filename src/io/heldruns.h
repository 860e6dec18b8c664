#pragma once

#include <map>

// The held cells of one timeline row as runs of consecutive frame numbers,
// so that the key frame a held cell writes through to is found without
// walking the span cell by cell.
class HeldRuns {
public:
    HeldRuns();
    virtual ~HeldRuns();

    // Marks the cell at frame (from 1) as held or as a key frame.
    void setHeld(unsigned int frame, bool held);
    // The frame itself for a key frame; for a held cell the key frame just
    // before its run, 0 when the run starts at frame 1.
    unsigned int keyFrameOf(unsigned int frame) const;

private:
    // First frame of each run to its last frame.
    std::map<unsigned int, unsigned int> runs;

    std::map<unsigned int, unsigned int>::const_iterator runHolding(unsigned int frame) const;
};
