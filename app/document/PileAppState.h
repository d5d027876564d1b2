// CPileAppState: what the application object holds for the whole process and its documents read.
#pragma once

#include "framework/NumFormat.h"
#include "framework/Unit.h"

// The window shell's application object owns one of these; documents, runs and the automation
// server read it. It holds values only, so that display-free code and tests can make their own.
struct CPileAppState
{
    // 1 normally; the regression test sets 3 or 4 while it opens files, which makes opening silent
    // and changes how stored results are treated.
    int TestMode = 1;
    // True when the process was started as an automation server: no main window, no start dialog,
    // and documents suppress their messages.
    bool m_bAutomationServer = false;
    // The display units a new document starts from (it copies the whole set).
    Tarko::Data::CUnit m_Units;
    // The preferences' number format, which the report copies at every build and the property
    // panes read; it starts at the defaults of Tarko::Util::CNumFormat.
    Tarko::Util::CNumFormat m_NumFormat;
};
