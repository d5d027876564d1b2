// Stand-ins of a wizard command's tests: a runner that plays the user and an observer that records the hints it gets.
#pragma once

#include "app/dialogs/core/ModalRunner.h"
#include "app/dialogs/core/WizardPresenter.h"
#include "app/document/DocumentObserver.h"

#include <functional>
#include <utility>
#include <vector>

namespace PileTest {

class CHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Plays the user: the script gets the wizard on its first page and answers Finish (true) or Cancel.
class CScriptedRunner : public IModalRunner
{
public:
    explicit CScriptedRunner(std::function<bool(CWizardPresenter&)> script) : m_Script(std::move(script)) {}
    bool RunWizard(CWizardPresenter& wizard) override
    {
        ++m_nRuns;
        return wizard.Start() && m_Script(wizard);
    }
    int m_nRuns = 0;

private:
    std::function<bool(CWizardPresenter&)> m_Script;
};

} // namespace PileTest
