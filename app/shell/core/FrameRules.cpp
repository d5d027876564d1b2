// The main frame's rules that need no display.
#include "app/shell/core/FrameRules.h"

#include "app/document/PileDoc.h"
#include "app/document/PileRunSequence.h"
#include "app/shell/core/StageWindows.h"

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace Davo::FrameRules {

namespace {

// How much of the title bar must lie on a display for the user to grab it, pixels.
constexpr int kGrip = 40;

} // namespace

std::optional<int> AutosaveMilliseconds(int minutes)
{
    constexpr int kMsPerMinute = 60000;
    if (minutes <= 0)
        return std::nullopt;
    // A timer counts in int milliseconds: longer intervals than that (about 24 days) are held there.
    return std::min(minutes, std::numeric_limits<int>::max() / kMsPerMinute) * kMsPerMinute;
}

CPileRunSequence::CBackupOutcome Autosave(CPileDoc* document)
{
    if (!document || document->m_PileData.HasResults())
        return {};
    return CPileRunSequence::WriteBackup(*document);
}

std::string StageFieldText(const CPileDoc* document)
{
    return document ? StageStatusText(document->m_PileData.m_iCurrentStage) : std::string();
}

std::optional<int> ParseWholeNumber(const std::string& text)
{
    const std::string trimmed = boost::algorithm::trim_copy(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // A leading '+' is allowed, but only before the digits.
    if (first != last && *first == '+' && (first + 1 == last || first[1] != '-'))
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

CRect CreationRectangle(const Tarko::CWindowPlacement& placement)
{
    return {placement.m_nLeft, placement.m_nTop, placement.m_nRight - placement.m_nLeft,
            std::abs(placement.m_nTop - placement.m_nBottom)};
}

Tarko::CWindowPlacement PlacementOf(const CRect& rect, bool maximised)
{
    return {rect.m_nX, rect.m_nY, rect.m_nX + rect.m_nWidth, rect.m_nY + rect.m_nHeight, maximised};
}

bool IsOnSomeDisplay(const CRect& rect, const std::vector<CRect>& displays)
{
    if (rect.m_nWidth <= 0 || rect.m_nHeight <= 0)
        return false;
    return std::any_of(displays.begin(), displays.end(), [&rect](const CRect& display) {
        const bool topInside = rect.m_nY >= display.m_nY && rect.m_nY < display.m_nY + display.m_nHeight;
        const int left = std::max(rect.m_nX, display.m_nX);
        const int right = std::min(rect.m_nX + rect.m_nWidth, display.m_nX + display.m_nWidth);
        return topInside && right - left >= std::min(kGrip, rect.m_nWidth);
    });
}

} // namespace Davo::FrameRules
