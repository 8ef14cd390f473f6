#pragma once

#include "devices/parametrizacaoperiferico.h"
#include "devices/rotinabalanca.h"
#include "framework/baseforms.h"
#include "labels/geraetiqueta.h"
#include "plugin/dataset.h"
#include "returns/retorno.h"

#include <optional>

class ConexaoBalanca;
class LeitorSerial;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TF_PesagemDesossa;
class TNumEdit;

// Weighs raw material that comes back from the deboning room: the box it was weighed in is read,
// the returned weight becomes a new stock lot with a new box number and its label. The screen
// has its own scale and reader (the station closes its own while this one is shown) and works
// on the order list's current order.
class TF_PesagemDesossaRetorno : public TF_Single_Form5
{
    Q_OBJECT
public:
    // `tara`: the station's tare; `portaImpressora`: the station's label printer; `fixos`: the
    // station's fixed reading, for a scale whose routine is not the generic one.
    TF_PesagemDesossaRetorno(TF_PesagemDesossa *lista, const TParametrizacaoPeriferico &parametro, double tara,
                             const QString &portaImpressora, const ParametrosLeituraFixa &fixos = {},
                             QWidget *parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    QToolButton *btnAbrirPesagem = nullptr;
    QToolButton *btnEstorno = nullptr;
    QToolButton *btnSegundaViaGarrao = nullptr;
    QLineEdit *edtProduto = nullptr;
    QToolButton *btnProduto = nullptr;
    QLabel *lblDescricaoProduto = nullptr;
    QCheckBox *chkManual = nullptr;
    QLineEdit *edtManualID = nullptr;
    QToolButton *btnEtiqueta = nullptr;
    QLabel *txtDataProducao = nullptr;
    QLabel *txtDataValidade = nullptr;
    QLabel *txtPesoEtiqueta = nullptr;
    QCheckBox *chkPesagemAuto = nullptr;
    QLabel *lblPesoBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblPesoLiquido = nullptr;
    QLabel *txtPesoBruto = nullptr;
    QLabel *txtTara = nullptr;
    QLabel *txtPesoLiquido = nullptr;
    QLabel *lblPecas = nullptr;
    QSpinBox *edtPecas = nullptr;
    QLabel *lblAguardandoPesagem = nullptr;
    QLabel *lblPesagemDesativada = nullptr;
    TNumEdit *edtTara = nullptr;
    QToolButton *btnConfirma = nullptr;
    QLabel *LedConfirma = nullptr;
    QTableView *gradeRetorno = nullptr;
    QStandardItemModel *modeloRetorno = nullptr;
    QLabel *lblMensagem = nullptr;

    Dataset Q_PesagemRetorno{QStringLiteral("Q_PesagemRetorno")};
    ConexaoBalanca *ComPortBalanca = nullptr; // the serial port or the TCP client of the scale
    LeitorSerial *ComPortLeitor = nullptr;    // only with a serial reader

    bool Pesando = false;
    bool Nova_Pesagem = false;
    bool Estorno = false; // a reversal is running
    bool erro = false;
    bool erro_codigo_barras = false;
    QString CodBarra;
    double PesoMinimoNovaPesagem = 0;
    TParametrizacaoPeriferico parametroPeriferico;
    QString nomeTerminal;
    TEtiqueta etq;

    // The order list's current order and line.
    double idOrdemProducao() const;
    QVariant codigoEmpresa() const;

    void Atualiza_Grids();
    void LeituraGenerica(const PesoBalanca &peso);
    void SomOK();
    bool ImprimirEtiqueta(const QString &codigoProduto);

    void btnAbrirPesagemClick();
    void btnConfirmaClick();
    void btnSegundaViaGarraoClick();
    void btnEstornoClick();
    void btnProdutoClick();
    void btnEtiquetaClick();
    void chkManualClick();
    void edtProdutoExit();
    void edtManualIDExit();
    void ComDataPacketLeitorPacket(const QString &pacote);
    bool pesagemAberta() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods);
    void montarTela();
    void FormShow();
    void reiniciarPesagem();
    bool localizarEtiqueta(const QString &etiqueta);
    void fecharPesagem();
    void abrirPesagem();
    void estadoOcioso();
    void mostrarPesoZerado();
    void gravarRetorno();
    bool imprimirNovaCaixa(const retorno::RetornoGravado &gravado);
    void abrirLeitor();
    void fecharLeitor();
    // Runs `acao` with the reader and an open weighing closed, and restores both afterwards.
    void comDispositivosPausados(const std::function<void()> &acao);
    bool usaProtocolo() const;

    TF_PesagemDesossa *m_lista;
    double m_tara;
    QString m_portaImpressora;
    ParametrosLeituraFixa m_fixos;
    std::optional<retorno::EtiquetaLida> m_etiqueta;
    QString m_lido; // the label text last looked up
    bool m_mostrado = false;
};
