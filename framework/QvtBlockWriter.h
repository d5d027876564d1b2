// The writers of the report's three forms, a block at a time; private to the report writers.
#pragma once

#include "framework/QvtDocument.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tarko::Private {

// Appends the blocks it is given, in order, to one output string in its form.
class CBlockWriter
{
public:
    virtual ~CBlockWriter() = default;
    virtual void Add(const CQvtBlock& block) = 0;
    // What follows the last block (the end of an HTML page).
    virtual void Finish() {}
};

// The HTML writer writes the page's head with the title at once.
std::unique_ptr<CBlockWriter> MakeHtmlWriter(std::string& out, std::string_view title);
std::unique_ptr<CBlockWriter> MakeTextWriter(std::string& out);
std::unique_ptr<CBlockWriter> MakeCsvWriter(std::string& out);

} // namespace Tarko::Private
