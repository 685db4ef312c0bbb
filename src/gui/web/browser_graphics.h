#pragma once
// How the browser panes draw. The browser shows its pages through Qt Quick,
// which draws with OpenGL by default. Where there is no usable OpenGL (a
// virtual display, a remote session, a machine without a GPU driver, or
// only a software rasteriser that emulates one), that path leaves the pane
// blank, so such machines draw the pane in software instead. Machines with
// a GPU keep OpenGL. A choice made in the environment (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND) is left alone.

#include <QString>

namespace quillery::gui {

enum class BrowserGraphics { OpenGL, Software, AsConfigured };

// The choice for an OpenGL renderer name (empty when no OpenGL context could
// be made) and the environment's own settings.
BrowserGraphics browserGraphicsFor(const QString& glRenderer, bool environmentChose);

// Probes OpenGL once and applies the choice; call before the first browser
// pane is made (Qt Quick fixes its graphics when its first window appears,
// the browser engine its flags when it starts).
void chooseBrowserGraphics();

// The browser engine refuses to start its sandbox for the root user and
// ends the whole program instead. Run as root, the panes go without the
// sandbox (and say so once on standard error) rather than take the program
// down: they show only pages the program makes, and every link opens
// outside. Other users keep the sandbox. Call before the first pane.
void allowBrowserForRoot();

}  // namespace quillery::gui
