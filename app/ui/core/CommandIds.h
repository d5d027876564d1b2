// The command ids of the main frame, its ribbon, menus, explorer and windows: one name for each number.
#pragma once

#include "app/document/DocumentUpdateHint.h"

namespace Davo::Commands {

// The numbers are fixed: the ribbon, the menus, the explorer and the windows all send them. The
// stage commands and Delete Results share their numbers with the hints they cause.
enum ID : int {
    // The application button and the frame.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SELECTION = 57605,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_SEND_TO = 57614,
    ID_FILE_RECENT = 57616, // the recent-files drop-down; its entries are ID_FILE_RECENT + 1 + i
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_HELP = 57670,
    ID_HISTORY = 34205,
    ID_SHOW_STARTUP = 34169,
    ID_BATCH_TESTING = 34200,
    ID_PREFERENCES = 34245,
    ID_EXPLORER = 34461,
    ID_SOIL_DISPLACEMENT = 34350,
    ID_TZ_CURVE = 36806,
    ID_TIP_LOAD_CURVE = 36807,
    ID_NQ_PHI_CURVES = 34188,
    ID_STAGE_CHOSEN = HINT_STAGE_CHOSEN,
    ID_STAGE_ADDED_DELETED = HINT_STAGE_ADDED_DELETED,
    ID_PREVIOUS_STAGE = HINT_PREVIOUS_STAGE,
    ID_NEXT_STAGE = HINT_NEXT_STAGE,
    ID_LOOK_FIRST = 612,
    ID_LOOK_LAST = 623,
    ID_STYLE = 625,                // the "Style" drop-down, whose menu offers 617 to 623
    ID_HELP_BUTTON = 627,          // the Help menu
    ID_HELP_SUBMENU_INHOUSE = 152, // the help commands without a menu text, in-house edition
    ID_HELP_SUBMENU = 154,         // the same, other editions
    ID_STATUS_STAGE = 397,
    TIMER_AUTOSAVE = 48910,

    // The model's global data: the property panes.
    ID_TITLES = 34158,
    ID_UNITS = 34156,
    ID_ANALYSIS_OPTIONS = 34157,
    ID_SETTLEMENT_DATA = 34294,
    ID_CONVERGENCE_CONTROL = 34248,
    ID_THERMAL_CYCLIC = 34417,
    // The pile.
    ID_PILE_PROPERTIES = 34159,
    ID_CAPACITY_DATA = 34293,
    // Soils and loads.
    ID_UNDRAINED = 34167,
    ID_DRAINED = 34162,
    ID_GROUNDWATER = 34161,
    ID_SOIL_PROFILES = 34160,
    ID_SOIL_PROFILE_GW_MAP = 34298,
    ID_EFFECTIVE_STRESS_PROFILES = 34168,
    ID_UDL_SURCHARGES = 34489,
    ID_STRESS_INCREMENT = 34495,
    ID_STATIC_LOADS = 34246,
    ID_DISPLACEMENT_RADII = 34247,
    ID_LAYERS_WIZARD = 41227, // handled by an active soil layers table
    // The context menu of the soil layers and groundwater tables.
    ID_SORT_INCREASING = 34288,
    ID_SORT_DECREASING = 34289,
    // Curves: the Nq-phi menu and the t-z and tip-load curve kinds.
    ID_USER_CURVES = 34240,
    ID_BEREZANTZEV = 34239,
    ID_TZ_ELASTIC_PLASTIC = 34299,
    ID_TZ_CHIN_POULOS = 34300,
    ID_TZ_LOGARITHMIC = 34413,
    ID_TZ_API = 34302,
    ID_TZ_VIJAYVERGIYA = 34303,
    ID_TZ_USER = 34304,
    ID_TIP_ELASTIC_PLASTIC = 34305,
    ID_TIP_CHIN_POULOS = 34306,
    ID_TIP_LOGARITHMIC = 34414,
    ID_TIP_API = 34307,
    ID_TIP_VIJAYVERGIYA = 34308,
    ID_TIP_USER = 34309,
    // Stages, analysis and output.
    ID_STAGE_TREE_VIEW = 41226,
    ID_ANALYSE = 34165,
    ID_DELETE_RESULTS = HINT_RESULTS_DELETED,
    ID_TABULAR_OUTPUT = 34217,
    ID_VIEW_DATA_RESULTS = 34189,
    ID_LENGTH_WIZARD = 34460,
    ID_CHART_CROSS_SECTIONS = 34487,
    ID_CHART_COMBINATIONS = 34485,
    ID_CHART_SOIL_PROFILES = 34486,
    ID_CHART_LABELS = 34488,
    // The pictures' output: the painter views' commands and the plots' own.
    ID_PRINT = 57607,
    ID_PRINT_PREVIEW = 57609,
    ID_COPY = 57634,
    ID_EXPORT_PICTURE = 34630,
    ID_ZOOM_IN = 34631,
    ID_ZOOM_OUT = 34632,
    ID_ZOOM_FIT = 34633,
    ID_GRID_LINES = 34634,
    ID_PLOT_BIGGER_FONT = 34635,
    ID_PLOT_SMALLER_FONT = 34636,
    // The web, mail and help pages.
    ID_PRODUCT_PAGE = 34170,
    ID_HOME_PAGE = 34230,
    ID_SUPPORT_PAGES = 34231,
    ID_PILE_PAGES = 34232,
    ID_MAIL_SUPPORT = 34206,
    ID_RELEASE_NOTES = 34207,
    ID_HELP_CONTENTS = 49801,
    ID_HELP_PDF = 49802,
    ID_MAKER_HOME_PAGE = 49803,
    ID_PROGRAM_HOME_PAGE = 49804,
    ID_DOCUMENTATION = 49805,
    ID_FEEDBACK = 49806,
    ID_TUTORIALS = 49807,
    ID_TECHNICAL_SUPPORT = 49808,
    ID_MAIL_SUPPORT_TEAM = 49809,
    ID_CHANGE_LOG = 49810,
    ID_CHECK_FOR_UPDATES = 49811,
    ID_ABOUT = 49812,
};

} // namespace Davo::Commands
