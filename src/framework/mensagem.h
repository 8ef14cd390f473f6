#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

// The station's large message: stays on top, sounds the alarm and closes only through its
// buttons or F5. Panel mode shows the caption of Panel1 with Ok or Sim/Não; line mode shows
// the word-wrapped lblPnlMsg with its own Ok.
class TF_Mensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget *parent = nullptr);

    QLabel *Panel1 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // &Sim
    QToolButton *SpeedButton1 = nullptr; // &Ok <F5>
    QToolButton *SpeedButton3 = nullptr; // &Não
    QList<QLabel *> resumoCaixa;         // the eleven box-summary labels, kept hidden here
    QFrame *pnlMsgLinhas = nullptr;
    QLabel *lblPnlMsg = nullptr;
    QToolButton *btnOkMsg = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *No2 = nullptr;
    QString PlayerErro; // the alarm's sound file

    // Panel mode at 20 points: the message with Ok, or with Sim/Não when `pergunta`.
    void prepararPainel(const QString &texto, bool pergunta);
    // Line mode: an empty panel caption and the message in lblPnlMsg at `tamanhoFonte` points.
    void prepararLinhas(const QString &texto, int tamanhoFonte);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SomErro();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The latest station message created.
extern QPointer<TF_Mensagem> F_Mensagem;

// Line-mode station message, modal, released afterwards.
void mostrarMensagem(const QString &texto, int tamanhoFonte);
