#pragma once

#include "framework/baseforms.h"

class QLabel;

// What the weight-rejection notice needs from the weighing screen that opened it: the log of
// the notice and the answer whether it ended as a cancellation.
class PesagemLiberavel
{
public:
    virtual ~PesagemLiberavel() = default;
    // Writes one row of the weighing log for the notice being answered.
    virtual void GravaLog() = 0;
    bool Cancelou = false;
};

// Layout of the notice: a screen without toolbar whose Escape does nothing.
class TCF_MensagensPesagemDesossa : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TCF_MensagensPesagemDesossa(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QToolButton *B_Continuar = nullptr;
    QToolButton *B_Cancelar = nullptr;
};

// The weight-rejection notice: the operator cancels (Cancelar or Escape), or a supervisor's login
// releases the weight.
class TF_MensagensPesagemDesossa : public TCF_MensagensPesagemDesossa
{
    Q_OBJECT
public:
    TF_MensagensPesagemDesossa(PesagemLiberavel *pesagem, QWidget *parent = nullptr);

    void definirMensagem(const QString &texto, int tamanhoFonte);

    void B_CancelarClick();
    void B_ContinuarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void definirCancelou(bool valor);
    PesagemLiberavel *m_pesagem;
};
