// A row the equipment list screen builds while it collects what a role may wear.
#pragma once

#include "platform/Ref.h"

// The screen fills the five numbers and gives the usage state its meaning.
class QbEquIndex : public platform::Ref {
public:
    QbEquIndex() = default;
    ~QbEquIndex() override = default;

    virtual bool init()
    {
        initData();
        return true;
    }
    void initData()
    {
        m_nEaID = -1;
        m_nEqID = -1;
        m_nDataIndex = -1;
        m_nTypeIndex = -1;
        m_nState = 0;
    }

    int m_nEaID = -1; // owned item id
    int m_nEqID = -1; // master id
    int m_nDataIndex = -1; // position in G_aEquData
    int m_nTypeIndex = -1; // position in G_aEquDataM
    int m_nState = 0; // usage state
};
