// FrameCommands: the main frame's command table (ids, texts, where the ribbon shows them) and the rules that enable and check them.
#pragma once

#include "app/ui/core/CommandIds.h"

#include <string>
#include <vector>

class CPileDoc;

namespace Davo::FrameCommands {

// The command ids, by name, as Davo::FrameCommands::ID_...
using namespace Davo::Commands;

// How a command appears on the ribbon.
enum KIND {
    KIND_BUTTON,    // a button of a panel
    KIND_TOGGLE,    // a button that shows a check mark
    KIND_DROPDOWN,  // a button that only opens its menu
    KIND_HYBRID,    // a button with its own command and a menu beside it
    KIND_MENU_ITEM, // an item of the menu of m_nMenuOf
};

// When a command is enabled; the checks of the explorer and the looks are separate rules.
enum RULE {
    RULE_ALWAYS,
    RULE_DOC,                  // an active document
    RULE_DOC_SETTLEMENTS,      // ... that calculates settlements
    RULE_DOC_CAPACITY,         // ... that calculates capacity
    RULE_DOC_TZ,               // ... that calculates settlements by load-transfer curves
    RULE_DOC_RADII,            // ... that calculates settlements by the elastic continuum
    RULE_DOC_USER_STRESS,      // ... whose current stage has a soil profile and user-defined effective stress
    RULE_DOC_STAGES,           // ... whose analysis options take multiple stages, as the explorer's item reads them
    RULE_DOC_PREVIOUS,         // ... with more than one stage, the current one above 0
    RULE_DOC_NEXT,             // ... with more than one stage, the current one below the last
    RULE_DOC_RESULTS,          // ... with results
    RULE_DOC_CAPACITY_RESULTS, // ... that calculates capacity and has results
    RULE_EXPLORER,             // always; checked while the explorer is visible
    RULE_LOOK,                 // always; checked on the stored look
    RULE_ACTIVE_VIEW,          // never by the frame: the active view that handles it enables it
};

struct CCommand
{
    int m_nID;
    const char* m_sText;  // the ribbon or menu text
    const char* m_sPage;  // ribbon page
    const char* m_sPanel; // panel of that page
    KIND m_eKind;
    int m_nMenuOf; // KIND_MENU_ITEM: the button whose menu holds it
    RULE m_eRule;
};

// Every command of the frame in ribbon order: the "File" page (the application button's
// commands) first, then the model's pages, "Graphics" with the pictures' output, then "View" with
// the "Style" menu's looks 617 to 623.
const std::vector<CCommand>& Table();
// The row of an id; null for ids outside the table (the looks 612 to 616 included).
const CCommand* Find(int id);
// The ribbon's pages in order, each once.
std::vector<std::string> Pages();

// What the rules read of the program's state.
struct CCommandFacts
{
    bool m_bDocument = false;
    bool m_bCapacity = false;
    bool m_bSettlements = false;
    int m_iSettlementMethod = 0;    // 0 elastic continuum, 1 load-transfer curves
    bool m_bMultipleStages = false; // the analysis options' staged analysis, one stage or several
    int m_nStages = 0;
    int m_iCurrentStage = 0;
    bool m_bResults = false;
    bool m_bStageHasSoilProfile = false;
    bool m_bUserEffectiveStress = false;
    bool m_bExplorerVisible = false;
    int m_nLook = 617;
    bool m_bInHouse = false;
};
// The facts of the active document (null: none) with the frame's own.
CCommandFacts FactsOf(const CPileDoc* document, bool explorerVisible, int look, bool inHouse);

struct CCommandState
{
    bool m_bEnabled = true;
    bool m_bChecked = false;
    bool operator==(const CCommandState&) const = default;
};
// The state of any id: the table's rule, the looks' radio mark (612 to 623); ids outside both are
// enabled and unchecked.
CCommandState StateOf(int id, const CCommandFacts& facts);

// An item of the Help button's menu; m_nID 0 with a submenu id in m_nSubmenu is the framework's help menu.
struct CMenuItem
{
    int m_nID;
    std::string m_sText;
    int m_nSubmenu = 0;
    std::vector<CMenuItem> m_Items; // the submenu's items
};
// Menu 627 in order: ID_HELP_CONTENTS, ID_FEEDBACK, ID_MAIL_SUPPORT_TEAM (in-house only), ID_CHECK_FOR_UPDATES, ID_ABOUT, then the framework's help
// menu (152 in-house, else 154) holding the help commands that have no menu text of their own, and
// in-house also ID_BATCH_TESTING "Batch testing".
std::vector<CMenuItem> HelpMenu(bool inHouse);

} // namespace Davo::FrameCommands
