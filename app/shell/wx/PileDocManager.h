// CPileDocManager: the program's document manager.
#pragma once

#include <wx/docview.h>

class CPileDocManager : public wxDocManager
{
public:
    CPileDocManager() : wxDocManager(0, true) {}
};
