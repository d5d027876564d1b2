// Test helper: an observer of a document that keeps the hints it is sent.
#pragma once

#include "app/document/DocumentObserver.h"

#include <vector>

namespace TableTest {

class CHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

} // namespace TableTest
