-- Tells the line board, through NOTIFY on the channel vordo_painel, what a committed statement
-- changed: weighings written or reversed, refused weights logged, stoppages opened or closed,
-- orders and production tables changed. A notification leaves with its transaction's commit and
-- never with a rollback, and each fires once per statement, never per row: a statement that
-- writes a hook rack's boxes sends one. A payload without rows of its own (a weighing, a
-- stoppage) is the same for every statement of a transaction on the same orders or stations,
-- and PostgreSQL sends such duplicates once. A statement that touched no row sends nothing.
-- The board keeps a single listening session, so the work here does not grow with its pages.

-- Weighings: the orders and stations written; for a reversal the rows taken back (the board
-- lists them: the reversal leaves no other trace), at most 20 of them in one payload.
CREATE FUNCTION vordo_pec.painel_pesagem_notificar()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_aviso jsonb;
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT jsonb_build_object('t', 'pesagem', 'pid', pg_backend_pid(),
                                  'ordens', jsonb_agg(DISTINCT id_ordem_producao),
                                  'estacoes', jsonb_agg(DISTINCT nome_terminal))
          INTO v_aviso
          FROM novas
        HAVING count(*) > 0;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT jsonb_build_object('t', 'estorno', 'pid', pg_backend_pid(), 'quantidade', count(*),
                                  'ordens', jsonb_agg(DISTINCT id_ordem_producao),
                                  'pesagens', (SELECT jsonb_agg(jsonb_build_object(
                                                   'id', a.id_pesagem_desossa, 'ordem', a.id_ordem_producao,
                                                   'numero', a.numero, 'peso', a.peso,
                                                   'produto', a.sequencial_produto, 'estacao', a.nome_terminal,
                                                   'pesada', a.data_movimento))
                                                 FROM (SELECT * FROM antigas ORDER BY id_pesagem_desossa LIMIT 20) a))
          INTO v_aviso
          FROM antigas
        HAVING count(*) > 0;
    ELSE
        -- Only a change the board shows: the ledger's links a reversal clears are not one.
        SELECT jsonb_build_object('t', 'pesagem', 'pid', pg_backend_pid(),
                                  'ordens', jsonb_agg(DISTINCT n.id_ordem_producao) || jsonb_agg(DISTINCT a.id_ordem_producao))
          INTO v_aviso
          FROM novas n
          JOIN antigas a ON a.id_pesagem_desossa = n.id_pesagem_desossa
         WHERE (n.id_ordem_producao, n.peso, n.numero, n.sequencial_produto, n.data_movimento, n.nome_terminal)
               IS DISTINCT FROM
               (a.id_ordem_producao, a.peso, a.numero, a.sequencial_produto, a.data_movimento, a.nome_terminal)
        HAVING count(*) > 0;
    END IF;
    IF v_aviso IS NOT NULL THEN
        PERFORM pg_notify('vordo_painel', v_aviso::text);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER pesagem_desossa_painel_ins AFTER INSERT ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.painel_pesagem_notificar();
CREATE TRIGGER pesagem_desossa_painel_upd AFTER UPDATE ON vordo_pec.pesagem_desossa
REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.painel_pesagem_notificar();
CREATE TRIGGER pesagem_desossa_painel_del AFTER DELETE ON vordo_pec.pesagem_desossa
REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.painel_pesagem_notificar();

-- Refused or released weights the station logged. The log names no station; the session's
-- backend, which also writes that station's weighings, lets the board tell which one it was.
CREATE FUNCTION vordo_pec.painel_log_notificar()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_aviso jsonb;
BEGIN
    SELECT jsonb_build_object('t', 'recusa', 'pid', pg_backend_pid(),
                              'logs', jsonb_agg(id_pesagem_desossa_log ORDER BY id_pesagem_desossa_log))
      INTO v_aviso
      FROM (SELECT id_pesagem_desossa_log FROM novas ORDER BY id_pesagem_desossa_log LIMIT 50) n
    HAVING count(*) > 0;
    IF v_aviso IS NOT NULL THEN
        PERFORM pg_notify('vordo_painel', v_aviso::text);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER pesagem_desossa_log_painel_ins AFTER INSERT ON vordo_pec.pesagem_desossa_log
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.painel_log_notificar();

-- Stoppages, orders, production tables and their state history: only that something changed.
CREATE FUNCTION vordo_pcp.painel_mudanca_notificar()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    v_houve boolean;
BEGIN
    IF TG_OP = 'DELETE' THEN
        SELECT EXISTS (SELECT 1 FROM antigas) INTO v_houve;
    ELSE
        SELECT EXISTS (SELECT 1 FROM novas) INTO v_houve;
    END IF;
    IF v_houve THEN
        PERFORM pg_notify('vordo_painel', jsonb_build_object('t', TG_ARGV[0], 'pid', pg_backend_pid())::text);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER controle_parada_producao_painel_ins AFTER INSERT ON vordo_pcp.controle_parada_producao
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('parada');
CREATE TRIGGER controle_parada_producao_painel_upd AFTER UPDATE ON vordo_pcp.controle_parada_producao
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('parada');
CREATE TRIGGER controle_parada_producao_painel_del AFTER DELETE ON vordo_pcp.controle_parada_producao
REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('parada');

CREATE TRIGGER ordem_producao_painel_ins AFTER INSERT ON vordo_pcp.ordem_producao
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');
CREATE TRIGGER ordem_producao_painel_upd AFTER UPDATE ON vordo_pcp.ordem_producao
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');
CREATE TRIGGER ordem_producao_painel_del AFTER DELETE ON vordo_pcp.ordem_producao
REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');

CREATE TRIGGER tabela_pcp_painel_ins AFTER INSERT ON vordo_pcp.tabela_pcp
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');
CREATE TRIGGER tabela_pcp_painel_upd AFTER UPDATE ON vordo_pcp.tabela_pcp
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');

CREATE TRIGGER historico_horas_tabela_pcp_painel_ins AFTER INSERT ON vordo_pcp.historico_horas_tabela_pcp
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');
CREATE TRIGGER historico_horas_tabela_pcp_painel_upd AFTER UPDATE ON vordo_pcp.historico_horas_tabela_pcp
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pcp.painel_mudanca_notificar('plano');
