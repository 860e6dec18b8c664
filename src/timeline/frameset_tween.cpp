#include "timeline/frameset.h"

// Tweened held cells are not interpolated yet: every cell resolves to the
// shapes of its key frame.
VectorDataManager TovuFrameset::getFrameTweenData(unsigned int index) {
    return index < frames.size() ? frames[index]->getFrameData() : VectorDataManager();
}
