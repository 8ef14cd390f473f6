#pragma once

#include "framework/baseforms.h"
#include "labels/etiquetaestacao.h"
#include "labels/etiquetasretirar.h"
#include "labels/geraetiqueta.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

// The current printer's text channel (ports "TSPRN" and, in the label job, "PRN"): the text is
// drawn as plain pages on the current printer. Installed once; idempotent.
void instalarCanalTexto();

// The station's printer choice: one per station, its list's text is the port of the station's
// labels and of the return screen's label jobs.
class TF_PesagemQuarteioImpressora : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr; // "Porta Impressora"
    QComboBox *ComboBox1 = nullptr;

    QString porta() const;
    // Station show: the first entry, then the screen's section of ".\PORTIMPRESSORA.INI".
    void carregarPortaTela(const QString &secaoTela);

    // Closing writes the choice to ".\PORT.INI"; Escape (or "&Cancela") leaves the choice and
    // the file as they were.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_portaAoAbrir;
};

// The graphics upload's port dialog: its port is the first line of ".\PORT.INI".
class TF_PortaImpressao : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QToolButton *b_OK = nullptr;
    QGroupBox *GroupBox1 = nullptr; // "Porta"
    QComboBox *ComboBox1 = nullptr;

    void FormShow();
    void b_OKClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The borderless message of the label forms: the caller sets Panel1's text and which buttons
// show, runs it modally and reads `resultado` (6 Sim, 7 Não or Esc, 1 OK).
class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    QLabel *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // &Sim
    QToolButton *SpeedButton1 = nullptr; // &OK
    QToolButton *SpeedButton3 = nullptr; // &Não
    QAction *N1 = nullptr;               // hidden "&Não" on Esc
    QString PlayerErro;
    int resultado = 0;

    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    // Esc, and closing the window, answer "Não".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The station's two labels after a weighing.
class SaidaLinhasEstacao;

struct EtiquetasPesagem
{
    bool imprimeDestino = false;                 // IMPRIME_ETIQUETA of the order's destination check is 1
    EtiquetaEstacao destino;                     // LAYOUT, ATIVO; LOTE, DATA_PRODUCAO, DATA_ABATE, DIA
    bool imprimeLinha = false;                   // the line's LOCALIZA_OP_SAID_PROD_CODBARRA is 1
    EtiquetaEstacao linha;                       // ID_LAYOUT_ETQ_ENTRADA_DESOSSA, ETIQUETA_ATIVA, DESCRICAO_ETIQUETA;
                                                 // ID_ORDEM_PRODUCAO
    ConsultasLayoutEstacao *consultas = nullptr; // the station's kept layout queries, if any
};

// The labels of one weighing, printed as the last step before its commit. The printer is reached
// when this is made, before the weighing's transaction opens: a dead printer is known within its
// connection limit and no lot stays locked meanwhile. `imprimir` reads every label whole from
// the database first and only then sends them, so that once a label has left only the sending of
// the next one and the commit can still fail; `saidas` says what left, for the operator to remove.
class ImpressaoPesagem
{
public:
    // Throws ErroImpressao when a label is to be printed and the port cannot be opened.
    ImpressaoPesagem(QWidget *tela, EtiquetasPesagem etiquetas, QString porta);
    ~ImpressaoPesagem();
    ImpressaoPesagem(const ImpressaoPesagem &) = delete;
    ImpressaoPesagem &operator=(const ImpressaoPesagem &) = delete;

    // The weighing the labels belong to: the line label's layout may use its ID_PESAGEM_DESOSSA.
    void definirPesagem(double idPesagem);
    // As imprimirEtiquetasPesagem: true when a layout was refused; throws on the first failure.
    bool imprimir(QStringList *recusas = nullptr);

    using Saida = SaidaEtiqueta;
    const QList<Saida> &saidas() const { return m_saidas; }

private:
    QWidget *m_tela;
    EtiquetasPesagem m_etiquetas;
    QString m_porta;
    std::unique_ptr<SaidaLinhasEstacao> m_saida;
    QList<Saida> m_saidas;
};

// Each routine prints one label on `porta` (the station printer choice's text). A missing or
// inactive layout is refused with the station message (font 15, OK only) and returns true (the
// station's v_erro); with `recusas` given, the message's text is added there instead, for the
// caller to show once its transaction is over. A database or printer failure throws
// ErroImpressao with its text.
bool imprimirEtiquetaDestino(QWidget *tela, const EtiquetaEstacao &etiqueta, const QString &porta,
                             QStringList *recusas = nullptr);
bool imprimirEtiquetaLinha(QWidget *tela, const EtiquetaEstacao &etiqueta, const QString &porta,
                           QStringList *recusas = nullptr);
// Both labels of a confirmed weighing, in that order: true when one was refused. Throws
// ErroImpressao on the first failure, so that the caller rolls the weighing back.
bool imprimirEtiquetasPesagem(QWidget *tela, const EtiquetasPesagem &etiquetas, const QString &porta,
                              QStringList *recusas = nullptr);
// The station message of a refused label.
void mostrarRecusaEtiqueta(QWidget *tela, const QString &texto);

// Starts a label job whose messages are the red notice (mostrarMensagemPadrao) on the
// user-interface thread.
TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etiqueta, bool interna);
