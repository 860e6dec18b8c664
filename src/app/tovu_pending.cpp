#include "app/tovu.h"

// Window commands that do not act yet: each is bound to its action or button
// and does nothing when activated.

