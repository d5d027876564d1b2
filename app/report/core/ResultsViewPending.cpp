// The section writers of the report not written yet: each writes nothing until its own body replaces it here.
#include "app/report/core/ResultsView.h"

// ---- Capacity results: hollow sections, model pile, Nq details ----

void ResultsView::WriteCompressionResultsHollow(int, int) {}
void ResultsView::WriteTensionResultsHollow(int, int) {}
void ResultsView::WriteFactoredResistancesHollow(int, int, int, int, bool) {}
