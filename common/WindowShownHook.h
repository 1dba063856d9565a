#pragma once

#include <functional>

class QWidget;

namespace WindowShownHook {

// Calls `onShown` each time a top-level window or dialog of the application
// is shown. A hook installed later runs before the earlier ones.
void install(std::function<void(QWidget *)> onShown);

} // namespace WindowShownHook
