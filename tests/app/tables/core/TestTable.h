// The test table of the table kit: two pages of named records with a number, a list and a check box, recording the calls it is given.
#pragma once

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/TableView.h"

#include <string>
#include <vector>

namespace TableTest {

using Tarko::CTableView;

// One record of the test table's own list.
struct CTestRecord
{
    std::string m_sName;
    double m_dAngle = 0.0; // degrees, 0 to 70
    int m_nKind = 1;       // 1-based into "Clay", "Sand", "Rock"
    int m_nWet = 0;
    int m_nAngleFlag = 3;
    int m_nKindFlag = 3;
};

// A table of two pages over its own list: name (text), friction angle (float, 0 to 70, 2
// decimals), kind (list of three texts) and wet (check box, shown on the first page only). It
// writes the calls it is given into m_Calls: "move t f l c", "save r", "validate r".
class CTestTable : public CTableView
{
public:
    static constexpr int kAnglePrompt = 408; // the prompt id of the angle's column
    CTestTable(CPileDoc& document, IShellPrompt& prompt) : CTableView(document, prompt) {}

    std::vector<CTestRecord> m_Records;
    std::vector<std::string> m_Calls;
    Tarko::CTableViewSetUp m_Switches; // the set-up's switches and editable flag
    int m_nPasteAnswer = 0;
    int m_nPageAnswer = 0;
    int m_nStartAnswer = 1;
    int m_nDefinitions = 0;
    bool m_bSendAsTable = false; // its saves name the table, not its window, as their sender
    long m_nAlsoFollowed = -1;   // a hint it regenerates on besides the units

protected:
    void DefineTable() override
    {
        ++m_nDefinitions;
        AddPage("Main");
        AddPage("Extra");
        SetInitialPage(0);
        Header(0, 1, 1, 1, "Name");
        Header(0, 0, 2, 2, "<sym>f<\\sym><sub>cv<\\sub>'", 20);
        Header(0, 1, 3, 3, "Kind");
        Header(0, 1, 4, 4, "Wet");
        Header(1, 1, 2, 2, "(deg)");
        AddStringField(20, 3, 0, true);
        AddFloatField(8, 2, 3, 0.0, 70.0, 'f', kAnglePrompt, true);
        AddComboField(10, 3, {"Clay", "Sand", "Rock"}, 0, 3, true);
        AddBOOLField(5, 3, {"No", "Yes"}, 0, GetPage() == 0);
        (*this)[1] = 24;
        SetFieldDefault(3, 1.0);
        Tarko::CTableViewSetUp setUp = m_Switches;
        setUp.SetTitle("Test table");
        setUp.m_nRecords = static_cast<int>(m_Records.size());
        SetUp(setUp);
    }
    void LoadRecord(int rec) override
    {
        const CTestRecord& record = m_Records.at(static_cast<std::size_t>(rec - 1));
        SetFieldValue(rec, 1, record.m_sName);
        SetFieldValue(rec, 2, record.m_dAngle);
        SetFieldValue(rec, 3, record.m_nKind);
        SetFieldValue(rec, 4, record.m_nWet);
        SetDisplayFlag(rec, 2, record.m_nAngleFlag);
        SetDisplayFlag(rec, 3, record.m_nKindFlag);
    }
    void SaveRecord(int rec) override
    {
        m_Calls.push_back("save " + std::to_string(rec));
        CTestRecord& record = m_Records.at(static_cast<std::size_t>(rec - 1));
        record.m_sName = GetStringFieldValue(rec, 1);
        record.m_dAngle = GetDoubleFieldValue(rec, 2);
        record.m_nKind = GetComboFieldValue(rec, 3);
        record.m_nWet = GetBOOLFieldValue(rec, 4);
        CommitModelChange(&GetDocument(), m_bSendAsTable ? this : GetSender(), HINT_SOIL_PROFILES);
    }
    int MoveRecords(int type, int first, int last, int count) override
    {
        m_Calls.push_back("move " + std::to_string(type) + " " + std::to_string(first) + " " + std::to_string(last) +
                          " " + std::to_string(count));
        const auto at = m_Records.begin() + (first - 1);
        if (type == MOVE_ERASE)
            m_Records.erase(at, m_Records.begin() + last);
        else
            m_Records.insert(type == MOVE_APPEND ? m_Records.end() : at, static_cast<std::size_t>(count), {});
        return 1;
    }
    int ValidateRecord(int rec) override
    {
        m_Calls.push_back("validate " + std::to_string(rec));
        return 1;
    }
    int DoUpdateTableView(const IDocumentObserver*, long hint, const void*) override
    {
        return hint == HINT_UNITS || hint == m_nAlsoFollowed;
    }
    int PasteRecords() override { return m_nPasteAnswer; }
    int MovePage(int type, int page, const std::string& name) override
    {
        m_Calls.push_back("page " + std::to_string(type) + " " + std::to_string(page) + " " + name);
        return m_nPageAnswer;
    }
    int ValidateField(int rec, int field) override
    {
        if (field == 1 && GetStringFieldValue(rec, field) == "bad")
            return CreateHint("No bad names.");
        return 1;
    }
    int OnStartEditing(int, int) override { return m_nStartAnswer; }
    void OnEndEditing(int rec, int field) override
    {
        m_Calls.push_back("end " + std::to_string(rec) + " " + std::to_string(field));
    }
};

} // namespace TableTest
