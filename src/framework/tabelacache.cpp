/*
 * Holds edits to a dataset's rows in memory and writes them later through three given statements.
 * Insert or Edit fills a buffer with the original and the current values, setCampo changes the
 * current ones, and Post moves both to a log; Delete logs the current row directly. ApplyUpdates
 * runs the log in order, and CommitUpdates then empties it and reloads the dataset. Until that
 * call the log survives, so a failed save can be edited and tried again.
 */
#include "framework/tabelacache.h"

#include <QRegularExpression>
#include <QSqlField>

TabelaCache::TabelaCache(Dataset &consulta, QString sqlInsert, QString sqlModify, QString sqlDelete)
    : m_consulta(consulta), m_insert(std::move(sqlInsert)), m_modify(std::move(sqlModify)),
      m_delete(std::move(sqlDelete))
{}

QSqlRecord TabelaCache::registroVazio() const
{
    // Only the field structure is wanted, so the values are cleared. If the record has no fields,
    // they are built from the column headers.
    QSqlRecord registro = m_consulta.record(0);
    if (registro.isEmpty())
        for (int c = 0; c < m_consulta.columnCount(); ++c)
            registro.append(QSqlField(m_consulta.headerData(c, Qt::Horizontal).toString()));
    registro.clearValues();
    return registro;
}

// During an edit the buffer answers, so callers see their own changes before they are saved.
QVariant TabelaCache::campo(const QString &nome) const
{
    if (editando())
        return m_registro.atual.value(nome);
    return m_consulta.field(nome);
}

void TabelaCache::setCampo(const QString &nome, const QVariant &valor)
{
    if (!editando())
        throw DbError(QStringLiteral("%1: registro não está em edição").arg(m_consulta.objectName()));
    const int indice = m_registro.atual.indexOf(nome);
    if (indice < 0)
        throw DbError(QStringLiteral("%1: campo %2 não encontrado").arg(m_consulta.objectName(), nome));
    m_registro.atual.setValue(indice, valor);
}

void TabelaCache::Insert()
{
    m_registro = {};
    m_registro.estado = Estado::Insercao;
    m_registro.original = registroVazio();
    m_registro.atual = m_registro.original;
    m_postadoUltimo = false;
}

void TabelaCache::Edit()
{
    if (m_postadoUltimo && !m_log.isEmpty()) {
        // The save failed after the post: the posted record is edited again, not logged twice.
        const Alteracao ultima = m_log.takeLast();
        m_registro = {};
        // A record that was never saved must stay an insertion: as an edit it would run the modify
        // statement on a row that does not exist.
        m_registro.estado = ultima.tipo == Estado::Insercao ? Estado::Insercao : Estado::Edicao;
        m_registro.original = ultima.original;
        m_registro.atual = ultima.atual;
        m_postadoUltimo = false;
        return;
    }
    if (editando())
        return;
    if (m_consulta.recNo() < 0)
        throw DbError(QStringLiteral("%1: não há registro para alterar").arg(m_consulta.objectName()));
    m_registro = {};
    m_registro.estado = Estado::Edicao;
    m_registro.original = m_consulta.record(m_consulta.recNo());
    m_registro.atual = m_registro.original;
}

void TabelaCache::Post()
{
    if (!editando())
        return;
    // Logged before the state changes, since the state tells ApplyUpdates which statement to run.
    m_log.append({m_registro.estado, m_registro.original, m_registro.atual});
    m_registro.estado = Estado::Consulta;
    m_postadoUltimo = true;
}

void TabelaCache::Cancel()
{
    m_registro = {};
    m_postadoUltimo = false;
}

void TabelaCache::Delete()
{
    Cancel();
    if (m_consulta.recNo() < 0)
        throw DbError(QStringLiteral("%1: não há registro para excluir").arg(m_consulta.objectName()));
    const QSqlRecord atual = m_consulta.record(m_consulta.recNo());
    // In the log, Consulta marks a deletion; Post never logs that state, as it returns early
    // outside an edit.
    m_log.append({Estado::Consulta, atual, atual});
}

void TabelaCache::executar(const QString &sql, const QSqlRecord &original, const QSqlRecord &atual)
{
    Query q(database(), sql);
    static const QRegularExpression parametro(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = parametro.globalMatch(sql); it.hasNext();) {
        const QString nome = it.next().captured(1);
        // Parameters with the prefix OLD_ take the original value: :OLD_CODIGO reads CODIGO from
        // `original`, :CODIGO from `atual`. This lets a statement find the row by its old key
        // while writing a new one. Names missing in `atual` are left unbound.
        if (nome.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            q.bind(nome, original.value(nome.mid(4)));
        else if (atual.indexOf(nome) >= 0)
            q.bind(nome, atual.value(nome));
    }
    q.exec();
}

// The log is not cleared here, so an exception halfway leaves every entry in place.
void TabelaCache::ApplyUpdates()
{
    for (const Alteracao &a : std::as_const(m_log)) {
        switch (a.tipo) {
        case Estado::Insercao:
            executar(m_insert, a.original, a.atual);
            break;
        case Estado::Edicao:
            executar(m_modify, a.original, a.atual);
            break;
        case Estado::Consulta:
            executar(m_delete, a.original, a.atual);
            break;
        }
    }
}

void TabelaCache::CommitUpdates()
{
    m_log.clear();
    m_postadoUltimo = false;
    const int linha = m_consulta.recNo();
    m_consulta.reopen();
    // The reload may return fewer rows: from row 5 with 4 rows left, the position becomes 3; an
    // empty result gives -1.
    m_consulta.setRecNo(qMin(qMax(linha, 0), m_consulta.recordCount() - 1));
}

void TabelaCache::CancelUpdates()
{
    Cancel();
    m_log.clear();
}
