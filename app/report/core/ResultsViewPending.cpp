// The section writers of the report not written yet: each writes nothing until its own body replaces it here.
#include "app/report/core/ResultsView.h"

// ---- Capacity results: partial factors and stress profiles ----

void ResultsView::WritePartialResistanceFactors() {}
void ResultsView::WriteStressProfiles(int) {}


// ---- Capacity results: hollow sections, model pile, Nq details ----

void ResultsView::WriteCompressionResultsHollow(int, int) {}
void ResultsView::WriteTensionResultsHollow(int, int) {}
void ResultsView::WriteFactoredResistancesHollow(int, int, int, int, bool) {}
void ResultsView::WriteModelPileResults(int) {}
void ResultsView::WriteNqDetails(int, int) {}
void ResultsView::WriteBoltonIterations(int, int, int, int, float, bool, int) {}
