// One capacity criterion of a design code, as it is shown in reports, charts and dialogs.
#pragma once

#include <string>

class CCriteriaInfo
{
public:
    explicit CCriteriaInfo(std::string description) : m_strDescription(std::move(description)) {}

    std::string m_strDescription;
};
