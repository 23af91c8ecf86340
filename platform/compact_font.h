#pragma once

namespace platform {

// The windows are laid out to the pixel for an 8-point sans-serif; this makes it the
// application's font, taking Arial or its metric twin where the classic face is missing.
void useCompactFont();

} // namespace platform
