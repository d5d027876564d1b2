// The steps of a wizard between its pages.
#include "app/dialogs/core/WizardPresenter.h"

#include <algorithm>

int CWizardPresenter::IndexOf(int pageId) const
{
    // If two pages share an id, the one added first is found.
    const auto found = std::find_if(m_Pages.begin(), m_Pages.end(),
                                    [pageId](const IPagePresenter* page) { return page->GetPageId() == pageId; });
    return found == m_Pages.end() ? -1 : static_cast<int>(found - m_Pages.begin());
}

bool CWizardPresenter::Start()
{
    if (m_Pages.empty())
        return false;
    MakeCurrent(0);
    return true;
}

// Next, Back and Finish need a successful Start: until then the index is -1 and Current() throws
// std::out_of_range.
bool CWizardPresenter::Next() { return Step(Current().OnWizardNext(), +1); }

bool CWizardPresenter::Back() { return Step(Current().OnWizardBack(), -1); }

bool CWizardPresenter::Finish() { return Current().OnWizardFinish(); }

int CWizardPresenter::Target(int answer, int step) const
{
    if (answer == IPagePresenter::kStay)
        return -1;
    if (answer == IPagePresenter::kDefaultPage) {
        // On the last of three pages Next computes 2 + 1 = 3, which is out of range, so the wizard
        // stays.
        const int index = m_nCurrent + step;
        return index >= 0 && index < GetPageCount() ? index : -1;
    }
    return IndexOf(answer);
}

bool CWizardPresenter::Step(int answer, int step)
{
    const int target = Target(answer, step);
    if (target < 0)
        return false;
    // The controls are taken only once a target is known, so an answer to stay leaves the members
    // alone.
    if (!Current().UpdateData())
        return false;
    MakeCurrent(target);
    return true;
}

void CWizardPresenter::MakeCurrent(int index)
{
    // The index is set first because Current() reads it.
    m_nCurrent = index;
    Current().OnSetActive();
}
