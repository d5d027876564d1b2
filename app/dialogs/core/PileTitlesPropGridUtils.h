// Tarko::CPileTitlesPropGridUtils: the Titles pane over the model's titles.
#pragma once

#include "app/dialogs/core/TitlesPropGridUtils.h"

namespace Tarko {

// The active model's titles, editable while it holds no results; the program has no second
// titles record. Without a model the pane shows nothing.
class CPileTitlesPropGridUtils : public TitlesPropGridUtils
{
public:
    using TitlesPropGridUtils::TitlesPropGridUtils;

    const Data::CUnit& GetUnits() const override;
    Util::CNumFormat GetNumFormat() const override;
    bool IsEditable() const override;
    Data::CTitles* GetTitles() override;
    const Data::CTitles* GetSecondTitles() const override { return nullptr; }
};

} // namespace Tarko
