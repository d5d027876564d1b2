// GetActivePileDoc: the pile document of the main window's active child window, as the window shell reports it.
#pragma once

#include <functional>

class CPileDoc;

// The core knows no windows: the window shell names how the active document is found while its
// main window lives, and takes the source back when the window goes. Without a source (batch
// runs, automation without windows, display-free tests) there is no active document.
using ActivePileDocSource = std::function<CPileDoc*()>;

// The document of the main frame's active child window when it is a pile document; null without
// a main frame, an active child or a source.
CPileDoc* GetActivePileDoc();
// An empty source removes the current one.
void SetActivePileDocSource(ActivePileDocSource source);
