#pragma once

#include "framework/baseforms.h"
#include "labels/geraetiqueta.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_ImpressaoEtiquetasMensagem;
class TF_PesquisaGlobal5;

// Asks why a stock lot's label is printed again. It prints nothing itself: it ends with OK
// only for an unshipped lot and a reason from the reason table.
class TF_Impressao2Via : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_Impressao2Via(QWidget *parent = nullptr);
    ~TF_Impressao2Via() override;

    QVariant idLoteEntrada; // set by the caller before showing
    QLineEdit *edtMotivo = nullptr;
    QToolButton *btnMotivo = nullptr;
    QLabel *txtMotivo = nullptr;
    QGroupBox *grpDetalhes = nullptr;   // "Detalhes da Etiqueta"
    QMap<QString, QLabel *> Q_Etiqueta; // the lot's details by column, one label each

    void SpeedButton2Click() override;
    void btnMotivoClick();
    // Checks the typed reason; false when the code is not in the table (the action under way
    // is then abandoned).
    bool edtMotivoExit();

    // Shows the lot's details and asks for the reason; a lot that is missing, shipped or bound
    // to an order item is told and ends with Cancel without showing the dialog.
    int exec() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool abrirEtiqueta();
    void mensagem(const QString &texto);

    TF_ImpressaoEtiquetasMensagem *m_mensagem = nullptr;
    QPointer<TF_PesquisaGlobal5> m_pesquisa;
    bool m_verificando = false;
};

// The second copy of a stock lot's label, as the return screen asks for it: the supervisor's
// password, the user's permission, the reason; then a label job prints the copy marked as a
// second copy with that reason. `etiqueta` carries the label's data and `idLoteEntrada`.
// Returns the started job, or nullptr when nothing is printed.
TGeraEtiquetaTesteira *imprimirSegundaVia(QWidget *tela, TEtiqueta etiqueta);
