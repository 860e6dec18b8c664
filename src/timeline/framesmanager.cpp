#include "timeline/framesmanager.h"

bool TovuFramesetManager::LOADING_MODE = false;

TovuFramesetManager::TovuFramesetManager(Tovu* win) : win(win) {}

TovuFramesetManager::~TovuFramesetManager() {}
