#pragma once

#include "framework/baseforms.h"
#include "returns/retorno.h"

#include <optional>

class LeitorSerial;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TF_ImpressaoEtiquetasMensagem;
class TF_PesagemDesossaRetorno;

// Undoes one return of the return screen's order: the latest one, or the one whose box label is
// read or typed. The return record and the stock lot it created are deleted, unless that lot has
// left stock or been cancelled.
class TF_PesagemDesossaRetornoEstorno : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno *retorno);
    ~TF_PesagemDesossaRetornoEstorno() override;

    QToolButton *btnConfigurar = nullptr;
    QRadioButton *rdbEntradaLeitor = nullptr;
    QRadioButton *rdbEntradaManual = nullptr;
    QRadioButton *rdbUltimaPesagem = nullptr;
    QRadioButton *rdbEtiqueta = nullptr;
    QLineEdit *edtEtiqueta = nullptr;
    QToolButton *btnPesquisar = nullptr;
    QGroupBox *grpDetalhes = nullptr; // "Detalhes da Etiqueta"
    QLabel *txtProduto = nullptr;
    QLabel *txtDataProducao = nullptr;
    QLabel *txtDataValidade = nullptr;
    QLabel *txtPecas = nullptr;
    QLabel *txtPeso = nullptr;
    LeitorSerial *ComPortLeitor = nullptr;
    QString CodBarra;

    void SpeedButton2Click() override;
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();
    void ComDataPacketLeitorPacket(const QString &pacote);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString localizarRetorno(const QString &etiqueta = {});
    void mostrarDetalhes();
    void mensagem(const QString &texto);
    void avisoPainel(const QString &texto);
    void estornar();

    TF_PesagemDesossaRetorno *m_retorno;
    TF_ImpressaoEtiquetasMensagem *m_mensagem = nullptr;
    std::optional<retorno::RetornoRegistrado> m_atual;
    bool m_mostrado = false;
};
