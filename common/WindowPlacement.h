#pragma once

class QWidget;

// Keeps every window of the program inside the screen's available area:
// a window larger than the room it has is made smaller, one that would stand
// partly off the screen is moved back, and a window opened for the first time
// is centred. A window marked with fillAvailableArea() takes the whole room.
namespace WindowPlacement {

// Watches the windows of the running application. Once is enough.
void install();

// The window opens over the whole available area (its frame included).
void fillAvailableArea(QWidget *window);

// Fits and places `window` now, as when it is shown.
void place(QWidget *window);
// The same, and centred in the available area.
void centre(QWidget *window);

} // namespace WindowPlacement
