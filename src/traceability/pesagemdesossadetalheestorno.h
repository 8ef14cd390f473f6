#pragma once

#include "devices/parametrizacaoperiferico.h"
#include "framework/baseforms.h"
#include "traceability/estornopesagem.h"

#include <QMap>

#include <functional>

class LeitorSerial;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSerialPort;

// Asks which label to reverse: a box, a quartering label or a hook rack, read by the reader
// or typed. A single label is confirmed into the station's reversal record, which the station
// then reverses; a hook rack is reversed here, box by box, before the dialog closes.
class TF_PesagemDesossaDetalheEstorno : public TFilter5
{
    Q_OBJECT
public:
    // What the dialog needs of the station: its reversal record, the order-list row's order,
    // the line's company, the terminal's reader, and how the station sounds an error and
    // follows a reversal (given the product reversed).
    struct Estacao
    {
        rastreabilidade::TEtiqueta *etiqueta = nullptr;
        double idOrdemProducao = 0;
        int codigoEmpresa = 0;
        TParametrizacaoPeriferico parametroPeriferico;
        std::function<void()> somErro;
        std::function<void(const QString &codigoProduto)> aposEstorno;
        // The reader port's set-up dialog (F8); false when the operator cancelled it.
        std::function<bool(QWidget *, QSerialPort &)> configurarPorta;
    };
    explicit TF_PesagemDesossaDetalheEstorno(Estacao estacao, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    QLineEdit *edtEtiqueta = nullptr;
    QRadioButton *chkLeitor = nullptr;
    QRadioButton *chkManual = nullptr;
    QLabel *ComLed3 = nullptr;
    QToolButton *btnConfigurar = nullptr; // <F8> Configurar
    QGroupBox *grpDetalhes = nullptr;     // "Detalhes da Etiqueta"
    QMap<QString, QLabel *> detalhes;     // by caption key, one value label each
    LeitorSerial *ComPort3 = nullptr;

    QString DadosEntrada;       // the read being processed
    QString etiqueta_gancheira; // the hook rack chosen, empty otherwise
    QString produtoGancheira;   // the product of its boxes

    void FormShow();
    void chkLeitorClick();
    void chkManualClick();
    // One read, from the reader or typed.
    void lerEtiqueta(const QString &leitura);
    void SpeedButton2Click() override; // <F5> OK
    void SpeedButton1Click() override; // <F4> Cancel
    void btnConfigurarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void limparDetalhes();
    void mostrarEtiqueta(const rastreabilidade::TEtiqueta &e);
    void mostrarGancheira(const rastreabilidade::LeituraEstorno &leitura, const QString &lida);
    void recusar(const QString &texto);
    void prepararLeitura();
    void fecharPorta();
    void atualizarLampada();

    Estacao m_estacao;
    bool m_lendo = false;
};
