#pragma once

#include <QValidator>

#include <cstdint>
#include <optional>
#include <string>

// Checks the text of a whole-number field after each edit: empty text, or an
// optional sign followed by ASCII digits that fit 64 bits and do not exceed
// the maximum. The minimum (0 unless set) is applied by the field, not here.
class IntegerValidatingNumberFormatter : public QValidator {
    Q_OBJECT
public:
    explicit IntegerValidatingNumberFormatter(QObject* parent = nullptr);

    std::optional<int64_t> minimum() const { return m_minimum; }
    void setMinimum(std::optional<int64_t> value) { m_minimum = value; }
    std::optional<int64_t> maximum() const { return m_maximum; }
    void setMaximum(std::optional<int64_t> value) { m_maximum = value; }
    bool allowsFloats() const { return false; }

    virtual bool isPartialStringValid(const std::string& partialString) const;

    State validate(QString& input, int& position) const override;

private:
    std::optional<int64_t> m_minimum = 0;
    std::optional<int64_t> m_maximum;
};
