#pragma once

namespace verdalis {

// Native extensions this desktop build provides itself: the maker's two share extensions,
// with a share saved as a text file and a picture in the "shared" folder of the data directory
// instead of posted. The advertising identifier is empty (the desktop has none).
void registerDesktopExtensions();
void unregisterDesktopExtensions();

}  // namespace verdalis
