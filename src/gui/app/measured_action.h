#pragma once
// QUILLERY_MEASURE: one user action timed as a whole, for the benchmarks.
// With QUILLERY_QUIT_WHEN_SHOWN set, the program starts as usual; right after
// the loaded main window's first paint it runs the action as a user starts it
// from the menu, reports on standard error how long each step took until its
// result was painted, and quits:
//
//   search:<title>   検索 (the search page shown), the title typed into its
//                    box, 検索 pressed; ends with the find list painted
//   stats:<item>     集計 (the window opened with its stored item), then the
//                    item number chosen; ends with the groups painted
//   preview          the first title of the first category chosen; ends when
//                    the preview (the browser module loaded, the engine
//                    started) has shown its first volume
//
// Each step prints "measured <step>: <wall> ms wall, <processor> ms
// processor" (the processor time of the whole process, every thread), and
// the rows the step shows where it shows a list.

#include <QString>
#include <functional>

namespace quillery::gui {

class MainWindow;

// What runs after the first paint: the requested action, then quitting; or
// quitting alone when no action is requested. An unknown request is reported
// on standard error and only quits.
std::function<void()> actionAfterShown(MainWindow& window);

}  // namespace quillery::gui
