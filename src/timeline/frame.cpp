#include "timeline/frame.h"

bool TovuFrame::_gotFocus = false;

TovuFrame::TovuFrame() {}

TovuFrame::~TovuFrame() {}
