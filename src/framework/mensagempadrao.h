#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// Modal results of the module's own dialogs, as the callers compare them.
enum ResultadoModal : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The red notice: stays on top, optionally sounds the alarm; Enter closes it through Ok.
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *btnOk = nullptr;  // result mrOk
    QPushButton *btnSim = nullptr; // result mrYes
    QPushButton *btnNao = nullptr; // result mrNo
    QString PlayerErro;
    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The notice with only Ok, modal, released afterwards.
void mostrarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarAlarme);
