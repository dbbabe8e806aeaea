#pragma once

namespace verdalis {

// Native extensions this desktop build provides itself: the Android share
// extension's functions, with a share saved as a picture and a text file in
// the "shared" folder of the data directory instead of posted.
void registerDesktopExtensions();

}  // namespace verdalis
