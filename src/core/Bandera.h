#pragma once
// A steering flag held for the span of a call: set on construction, turned
// the other way when the guard goes, also when the call leaves early.
class BanderaMientras
{
public:
    explicit BanderaMientras(bool &bandera, bool durante = true) : m_bandera(bandera), m_durante(durante)
    {
        m_bandera = m_durante;
    }
    ~BanderaMientras() { m_bandera = !m_durante; }

    BanderaMientras(const BanderaMientras &) = delete;
    BanderaMientras &operator=(const BanderaMientras &) = delete;

private:
    bool &m_bandera;
    bool m_durante;
};
