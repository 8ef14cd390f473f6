#pragma once

#include <QLineEdit>

#include <functional>

// The single-line edit for numbers: only what can form a number is typed, the count of
// decimals stays fixed, the plain number is edited while focused and the grouped number is
// shown otherwise. Separators follow the process-wide number format (formatoNumerico).
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    // Left, right (default) or centre; the text of the edit is vertically centred either way.
    void setAlignmentHorizontal(Qt::Alignment alignment);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double MaxValue() const { return m_max; }
    void setMaxValue(double value) { m_max = value; }
    double MinValue() const { return m_min; }
    void setMinValue(double value) { m_min = value; }

    // Called instead of the beep when the value is out of range on leaving.
    std::function<void(TNumEdit *)> OnOutOfRange;
    // Sees every typed character first and may change it or clear it (a null character).
    std::function<void(TNumEdit *, QChar &)> OnKeyPress;

    // What the control paints while it has no focus.
    QString textoExibido() const;

signals:
    // OnEnter: after the text became the fixed format, before it is selected.
    void entrou();
    // OnExit: only when the value passed the range check.
    void saiu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool foraDaFaixa() const;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_max = 0;
    double m_min = 0;
};
