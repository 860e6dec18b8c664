#include "timeline/layermanager.h"

TovuLayerManager::TovuLayerManager(Tovu* win) : win(win) {}

TovuLayerManager::~TovuLayerManager() {}

unsigned int TovuLayerManager::layerCount() {
    return 0;
}
