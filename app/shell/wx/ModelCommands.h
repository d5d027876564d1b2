// BindModelCommands: the main frame's model commands carried out: windows opened, messages, results deleted, the report, the Capacity Data wizard, the soil-displacement menu, Alt+B and batch testing.
#pragma once

class CMainFrame;
class wxMenu;

// Binds the commands whose actions CCommandStates decides, the soil-displacement drop-down, the
// Alt+B key and Batch testing (ID_BATCH_TESTING) on the frame.
void BindModelCommands(CMainFrame& frame);
// Carries out one model command for the active document as CCommandStates says; nothing when it
// is disabled.
void RunModelCommand(CMainFrame& frame, int id);
// The soil-displacement drop-down of the active document, built afresh; a new object.
wxMenu* MakeSoilDisplacementMenu(CMainFrame& frame);
// Batch testing: the test dialog and, unless it is cancelled, the regression test over its folder,
// whose verdicts (one line per file) are then listed in a box.
void RunBatchTesting(CMainFrame& frame);
